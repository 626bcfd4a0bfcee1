// channel_window_pictures DIR: renders the channel grid and the channel
// editor in English and Chinese, in normal and factory mode, to PNG files,
// on a document with channels in several groups.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/language.h"
#include "app/startup.h"
#include "channels/channel_editing.h"
#include "document/channel_table.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "document/defaults.h"
#include "window_picture.h"

namespace {

using namespace tovel;

// Builds a fresh settings, language table, session and editing state for one language and mode, so
// the four renders share nothing. It then saves the grid and then the editor as PNG files, and
// returns true only if both pictures were saved.
bool render(const QString& folder, const std::filesystem::path& programFolder, int language, bool factory) {
    Settings settings;
    setFolders(settings, programFolder);
    settings.factoryMode = factory;
    LanguageTable texts(settings.languageFolder(), language == kChinese ? "chinese.ini" : "english.ini");
    UnattendedPrompt prompt(Answer::Ok);
    Messenger messages(prompt, texts.lookup());
    DocumentSession session;
    applyDefaults(session, CivilDate{2026, 12, 12});
    for (int n : {121, 122, 125, 130, 140}) NewChannel(session.working, n, "27.12500", session.band);
    ChannelRecord& ch = session.working.slots[FindChannel(session.working, 122).value()];
    ch.rxTone = 13;
    ch.txTone = 60;
    ch.busyLockout = 2;
    ch.repeaterEnable = 1;
    ch.fmPower4wAllowed = ch.fmPower15wAllowed = ch.amPower4wAllowed = 1;
    ChannelStore store(session, messages);
    ChannelEditing editing(session, store, texts, messages, settings);

    // Example: Chinese in factory mode gives folder + "/zh_factory_frmCommChInfo.png", while
    // English in normal mode gives folder + "/en_frmCommChInfo.png".
    const QString prefix = folder + "/" + (language == kChinese ? "zh" : "en") + (factory ? "_factory_" : "_");
    auto* grid = new FrmCommChInfo(editing);
    bool ok = saveWindowPicture(grid, prefix + "frmCommChInfo.png");
    // The focus and the editing state's current row are set before showEditor, so the editor
    // picture is taken with that state in place.
    grid->findChild<QWidget*>(QStringLiteral("MSFlexGrid1"))->setFocus();
    editing.currentRow = 2;
    editing.showEditor();
    // saveWindowPicture is called before "&& ok", so the editor picture is still attempted after
    // the grid picture failed.
    ok = saveWindowPicture(editing.editor.get(), prefix + "FrmCHInfoEdit.png") && ok;
    // Both windows were built on the editing object, which lives on this function's stack, so they
    // are deleted here before it goes out of scope.
    delete editing.editor.get();
    delete grid;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Setting this before QApplication is constructed selects the offscreen platform, so the
    // pictures render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: channel_window_pictures DIR [PROGRAM_FOLDER]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The optional second argument overrides the program folder built into the test.
    const std::filesystem::path programFolder = argc > 2 ? argv[2] : TOVEL_STAGED_PROGRAM_DIR;
    bool ok = true;
    for (int language : {kEnglish, kChinese})
        for (bool factory : {false, true}) ok = render(folder, programFolder, language, factory) && ok;
    return ok ? 0 : 1;
}
