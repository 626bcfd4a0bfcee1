/*
 * Draws every window of the shell to PNG files in four runs: English and Chinese, each in normal
 * and factory mode. runScreenshots checks for a Chinese font and the target folder, then calls
 * renderVariant once per run. Each run starts its own Program from a throwaway installation root,
 * opens the main window and passes it to the save helpers in turn. Each helper shows a window,
 * lets it settle, saves it through saveWindowPicture and hides or unloads it before the next. Each
 * folds its result into an ok flag, so one failed picture marks the run failed without stopping
 * the others.
 */
#include "screenshots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "base/ini.h"
#include "base/text_ids.h"
#include "channels/connect_channel_windows.h"
#include "frm_about.h"
#include "frm_main.h"
#include "frm_model_info.h"
#include "frm_set_language.h"
#include "frm_splash.h"
#include "link/frm_pass_word.h"
#include "link/frm_progress.h"
#include "link/frm_set_comm.h"
#include "link/load_frm_link.h"
#include "link/port_table.h"
#include "message_box_prompt.h"
#include "program.h"
#include "qt_serial_port.h"
#include "window_helpers.h"
#include "window_names.h"
#include "window_picture.h"

namespace tovel {
namespace {

// Opens each top-level menu of the menu bar as a popup at the main window's top-left corner, saves
// it without a title strip and hides it before the next, so only one menu is drawn at a time;
// actions without a menu are skipped.
bool saveMenus(frmMain& main, const QString& prefix) {
    bool ok = true;
    for (QAction* entry : main.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu) continue;
        menu->popup(main.mapToGlobal(QPoint(0, 0)));
        letWindowsSettle();
        // The save call stands to the left of && ok, so it runs even after an earlier failure; the
        // file is named after the menu's object name.
        ok = menu->grab().save(prefix + menu->objectName() + ".png") && ok;
        std::printf("%s\n", qPrintable(prefix + menu->objectName() + ".png"));
        menu->hide();
    }
    return ok;
}

// The port dialogs on example devices, so that the pictures do not depend
// on the serial ports of the computer that draws them.
bool savePortDialogs(Program& program, frmMain& main, const QString& prefix) {
    // The device list comes from the lambda rather than from the computer's ports, so every run
    // shows the same three devices.
    const PortTable ports(
        [] {
            return std::vector<SerialDevice>{{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller"},
                                             {"/dev/ttyUSB2", "FT232R USB UART"},
                                             {"/dev/ttyACM0", "USB Serial Device"}};
        },
        program.settings().mySetupFile());
    bool ok = true;
    FrmSetComm comm(program.settings(), program.texts(), ports, &main);
    ok = saveWindowPicture(&comm, prefix + "FrmSetComm.png") && ok;
    comm.hide();
    QtSerialPort port;  // never opened here
    LoadFrmLink link(program.settings(), program.texts(), program.messages(), ports, port, &main);
    ok = saveWindowPicture(&link, prefix + "LoadFrmLink.png") && ok;
    // Combo1 is opened so that its drop-down list, a window of its own, can be saved; it is saved
    // without the title strip and closed again.
    auto* list = link.findChild<QComboBox*>(QStringLiteral("Combo1"));
    list->showPopup();
    letWindowsSettle();
    ok = saveWindowPicture(list->view()->window(), prefix + "LoadFrmLink_Combo1.png", false) && ok;
    list->hidePopup();
    link.hide();
    return ok;
}

// The radio-feature windows as the main window opens them; in factory mode
// only the optional features, the one window that differs there.
bool saveFeatureWindows(frmMain& main, const QString& prefix, bool factory) {
    bool ok = true;
    // In factory mode names holds only kOptFeatures; otherwise three windows are saved, in this
    // order.
    QStringList names{window_name::kOptFeatures};
    if (!factory) names << window_name::kResetMode << window_name::kEmbeddedMessage;
    for (const QString& name : names) {
        QWidget* window = main.ShowChildWindow(name);
        // A name with no window behind it is reported on standard error and counted as a failure,
        // and the remaining names are still tried.
        if (!window) {
            std::fprintf(stderr, "%s: the window %s is not connected\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(name));
            ok = false;
            continue;
        }
        ok = saveWindowPicture(window, prefix + name + ".png") && ok;
    }
    // Runs after the loop, so the earlier feature windows stay open while the later ones are
    // shown.
    main.CloseCurAllWindows();
    return ok;
}

// The channel editor on the first channel, as the grid's button opens it.
bool saveChannelEditor(frmMain& main, const QString& prefix) {
    QWidget* editor = main.ShowChildWindow(kChannelEditorWindow);
    if (!editor) {
        std::fprintf(stderr, "%s: the window %s is not connected\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(kChannelEditorWindow));
        return false;
    }
    const bool ok = saveWindowPicture(editor, prefix + kChannelEditorWindow + ".png");
    // The editor is unloaded by name after the picture, whether or not the save succeeded.
    main.UnloadWindowsNamed(kChannelEditorWindow);
    return ok;
}

// The prompt-tone window on pattern 4, whose rising tones show bars of both colours.
bool saveToneTips(frmMain& main, const QString& prefix) {
    QWidget* tones = main.ShowChildWindow(window_name::kToneTips);
    if (!tones) return false;
    // Index 3 is the fourth tab; when no TabStrip1 is found, the window is saved on whatever tab
    // it opens with.
    if (auto* tabs = tones->findChild<QTabBar*>(QStringLiteral("TabStrip1"))) tabs->setCurrentIndex(3);
    const bool ok = saveWindowPicture(tones, prefix + "FrmToneTips.png");
    main.UnloadWindowsNamed(window_name::kToneTips);
    return ok;
}

// The transfer windows as a read shows them: the progress window part way
// through (its clock set so that the time left shows), the password dialog
// with two characters typed, and the radio's information from a radio that
// was sold and repaired (in the Chinese pictures, repaired on a Chinese PC).
bool saveTransferWindows(Program& program, frmMain& main, const QString& prefix) {
    bool ok = true;
    int64_t now = 0;
    FrmProgress progress(program.texts(), LinkOperation::ReadMemory, &main);
    // The clock reads now through a reference; now is declared before progress, so it outlives the
    // window that reads it.
    progress.setClock([&now] { return now; });
    // This is the value the clock returns from here on; it is set before showProgress draws the
    // step.
    now = 8'700;
    progress.showProgress({296, 704, 42, false});
    ok = saveWindowPicture(&progress, prefix + "FrmProgress.png") && ok;
    progress.finish();

    FrmPassWord password(program.texts(), "", &main);
    auto* typed = password.findChild<QLineEdit*>(QStringLiteral("Text1"));
    typed->insert(QStringLiteral("12"));
    // Showing the dialog focuses the field and selects its text; typing would not have.
    QTimer::singleShot(30, typed, [typed] { typed->deselect(); });
    // The 30 ms timer fires inside the 100 ms settle loop of saveWindowPicture, after showing has
    // selected the text and before the grab.
    ok = saveWindowPicture(&password, prefix + "FrmPassWord.png") && ok;
    password.hide();

    RadioInfoRecord& info = program.session().radioInfo;
    // A copy of the session's record, put back at the end so that the sample values do not remain
    // in the session after the picture.
    const RadioInfoRecord kept = info;
    // ended appends one NUL character, so ended("001A") gives a five-character std::string whose
    // last character is zero; salesAreaCode is set without it.
    const auto ended = [](const char* text) { return std::string(text) + '\0'; };
    info.salesAreaCode = "0595";
    info.batchNumber = ended("10-1-E-1");
    info.customerCode = ended("001A");
    info.serialNumber = ended("TV2610A0417");
    info.manufactureDate = ended("2026-10-14");
    info.repairDate = ended("2026-12-03");
    info.dealerCode = ended("HZ-RADIO-0217");
    info.stockInDate = ended("2026-11-02");
    info.saleDate = ended("2026-11-20");
    if (program.settings().uiLanguage == kChinese) {
        // Serviced on a Chinese PC: "更换功放管" (power amplifier replaced), "张三", in GBK.
        info.repairReason = ended("\xB8\xFC\xBB\xBB\xB9\xA6\xB7\xC5\xB9\xDC");
        info.handledBy = ended("\xD5\xC5\xC8\xFD");
    } else {
        info.repairReason = ended("Microphone socket replaced; RF power checked on 4, 15 and 55 W.");
        info.handledBy = ended("Wang Lei");
    }
    if (QWidget* window = main.ShowChildWindow(window_name::kRadioInfo)) {
        ok = saveWindowPicture(window, prefix + "FrmRadioInfo.png") && ok;
    } else {
        std::fprintf(stderr, "%s: the window %s is not connected\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(window_name::kRadioInfo));
        ok = false;
    }
    // The window is unloaded even when it was missing, and the record is restored after that,
    // whatever the outcome.
    main.UnloadWindowsNamed(window_name::kRadioInfo);
    info = kept;
    return ok;
}

bool renderVariant(const QString& folder, const std::filesystem::path& programFolder, int language,
                   bool factory) {
    // The temporary folder is declared before program, so it is destroyed after the program and
    // removed only once the program is gone.
    QTemporaryDir root;
    if (!root.isValid()) return false;
    const std::filesystem::path rootPath = root.path().toStdString();
    // Both keys go into language/mysetup.ini under the temporary root, which becomes the Program's
    // installation root below; CurrentLanguage takes the run's language number.
    writeProfileString(rootPath / "language" / "mysetup.ini", "language", "IsFirstRun", "0");
    writeProfileString(rootPath / "language" / "mysetup.ini", "language", "CurrentLanguage",
                       std::to_string(language));

    UnattendedPrompt prompt(Answer::Cancel);  // the choice that changes nothing
    ProgramOptions options;
    options.programFolder = programFolder;
    options.installationRoot = rootPath;
    options.settingsOrganisation = QStringLiteral("tovel-screenshots");
    options.prompt = &prompt;
    options.factoryMode = factory;
    Program program(std::move(options));
    // A failed start ends the run as failed before any picture is taken.
    if (!program.start()) return false;
    connectParts(program);

    // For example, English in normal mode gives folder + "/en_" and Chinese in factory mode gives
    // folder + "/zh_factory_"; each file name is appended to this.
    const QString prefix =
        folder + "/" + (language == kChinese ? "zh" : "en") + (factory ? "_factory_" : "_");
    bool ok = true;
    if (!factory) {
        // The splash is saved without the title strip and deleted right after; factory runs skip
        // it.
        auto* splash = new frmSplash(program);
        ok = saveWindowPicture(splash, prefix + "frmSplash.png", false) && ok;
        delete splash;
    }
    frmMain& main = program.showMainWindow();
    // A fixed geometry gives the main window's pictures the same size on every run.
    main.setGeometry(40, 40, 1000, 700);
    ok = saveWindowPicture(&main, prefix + "frmMain.png") && ok;
    if (!factory) ok = saveChannelEditor(main, prefix) && ok;
    ok = saveFeatureWindows(main, prefix, factory) && ok;
    // A factory run ends here, after the main window, the optional features and the tone tips;
    // menus, dialogs and message boxes are drawn only in normal mode.
    if (factory) return saveToneTips(main, prefix) && ok;

    ok = saveMenus(main, prefix) && ok;
    frmAbout about(program, &main);
    ok = saveWindowPicture(&about, prefix + "frmAbout.png") && ok;
    about.hide();
    FrmSetLanguage language_(program, &main);
    ok = saveWindowPicture(&language_, prefix + "FrmSetLanguage.png") && ok;
    language_.hide();
    FrmModelInfo model(program, &main);
    ok = saveWindowPicture(&model, prefix + "FrmModelInfo.png") && ok;
    model.hide();
    ok = savePortDialogs(program, main, prefix) && ok;
    ok = saveTransferWindows(program, main, prefix) && ok;
    struct Box {
        int id;
        Buttons buttons;
        Icon icon;
        int title;
    };
    // Each entry gives the question's text id, its buttons, its icon and a title id; a title id of
    // 0 passes an empty title text.
    for (const Box& box : {Box{text_id::kSaveChanges, Buttons::YesNoCancel, Icon::Warning, 0},
                           Box{text_id::kConfirmNew, Buttons::OkCancel, Icon::Warning, 0},
                           Box{text_id::kModelChange, Buttons::OkCancel, Icon::Warning, text_id::kModelChangeTitle}}) {
        Question question{box.id, toStd(program.text(box.id)), box.title ? toStd(program.text(box.title)) : "",
                          box.buttons, box.icon};
        std::unique_ptr<QMessageBox> message(buildMessageBox(question, program.text(text_id::kAppTitle), &main));
        // The file name carries the question's text id, as MessageBox_<id>.png; the unique_ptr
        // deletes each box after its picture.
        ok = saveWindowPicture(message.get(), prefix + QStringLiteral("MessageBox_%1.png").arg(box.id)) && ok;
    }
    main.hide();
    return ok;
}

}  // namespace

QStringList simplifiedChineseFamilies() { return QFontDatabase::families(QFontDatabase::SimplifiedChinese); }

int runScreenshots(const QString& folder, const std::filesystem::path& programFolder) {
    // Without a Simplified Chinese font the run stops with status 2 before any window is drawn or
    // any folder is made.
    if (simplifiedChineseFamilies().isEmpty()) {
        std::fprintf(stderr,
                     "tovel-cps: no Simplified Chinese font is installed, so the Chinese windows cannot be "
                     "drawn. Install one (for example the Debian package fonts-noto-cjk) and run again.\n");
        return 2;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tovel-cps: cannot create the folder %s\n", qPrintable(folder));
        return 1;
    }
    // Keep the user's own settings store out of it.
    QStandardPaths::setTestModeEnabled(true);
    // Hiding or closing windows between the runs then does not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    bool ok = true;
    // The four runs go in the order English normal, English factory, Chinese normal, Chinese
    // factory; renderVariant stands to the left of && ok, so every run happens even after a
    // failure, and status 0 means every picture was written.
    for (int language : {kEnglish, kChinese})
        for (bool factory : {false, true}) ok = renderVariant(folder, programFolder, language, factory) && ok;
    return ok ? 0 : 1;
}

}  // namespace tovel
