// The language switch, and every caption of the shell's windows in both
// installed languages.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "app/frm_about.h"
#include "app/frm_model_info.h"
#include "app/frm_set_language.h"
#include "app/window_names.h"
#include "channels/connect_channel_windows.h"
#include "base/text_ids.h"
#include "channels/channel_store.h"
#include "channels/group_settings.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// SetUp registers plain QWidget factories for the grid and the feature options, so ShowChildWindow
// can open them without the real windows. The tests then expect two loaded windows after SetUp:
// the grid and kOptFeatures.
class LanguageTest : public UiWorld {
protected:
    void SetUp() override {
        makeProgram();
        program->registerWindow(window_name::kChannelGrid, [](frmMain&) { return new QWidget; });
        program->registerWindow(window_name::kOptFeatures, [](frmMain&) { return new QWidget; });
        startMain();
        main->ShowChildWindow(window_name::kOptFeatures);
    }
    // Chooses entry in the language dialog opened from the menu, then OK.
    void chooseLanguage(int entry) {
        // The handler is installed before the menu entry is triggered, because a modal dialog
        // blocks the trigger call until it closes.
        whenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "FrmSetLanguage");
            auto* combo = dialog->findChild<QComboBox*>("Combo1");
            // The combo lists languages from index 0 while uiLanguage counts from 1. Language 1 is
            // therefore entry 0, and chooseLanguage(1) picks language 2.
            EXPECT_EQ(combo->currentIndex(), program->settings().uiLanguage - 1);
            combo->setCurrentIndex(entry);
            dialog->findChild<QAbstractButton*>("CommandOK")->click();
        });
        findAction("mnuLanguage")->trigger();
    }
    // Collects the object names of the loaded child widgets in the order loadedChildWindows
    // returns them.
    QStringList openWindows() {
        QStringList names;
        for (auto* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
};

TEST_F(LanguageTest, SwitchingRedrawsTitleMenusTreeAndStatusBarAndLeavesOnlyTheGrid) {
    // Entry 1 is language 2, so the setup key reads "2" and the language file becomes chinese.ini.
    // Every caption checked below is compared with chineseText of its id.
    chooseLanguage(1);
    EXPECT_EQ(setupValue("CurrentLanguage"), "2");
    EXPECT_EQ(program->settings().languageFile, "chinese.ini");
    EXPECT_TRUE(main->windowTitle().startsWith(QString::fromStdString(chineseText(text_id::kAppTitle) + "[Tovel:")));
    EXPECT_EQ(main->findChild<QMenu*>("mnuFile")->title().toStdString(), chineseText(text_id::kMenuFile));
    EXPECT_EQ(findAction("mnuHelpAbout")->text().toStdString(), chineseText(text_id::kMenuAbout));
    EXPECT_EQ(findAction("SaveFile")->toolTip().toStdString(), chineseText(text_id::kToolSave));
    auto* root = main->findChild<QTreeWidget*>("TreeView1")->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0).toStdString(), chineseText(text_id::kTreeChannels));
    // Status panel 3 is the port caption followed by the port number, here 3.
    EXPECT_EQ(panelText(3).toStdString(), chineseText(text_id::kStatusPort) + "3");
    EXPECT_EQ(main->fileDialogFilter().toStdString(), chineseText(text_id::kFileFilter) + " (*.dat)");
    // Of the two windows SetUp opened, only the grid survives the switch; the kOptFeatures window
    // is closed.
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(LanguageTest, ChoosingTheLanguageInUseWritesItAgainAndChangesNothing) {
    writeSetup({{"IsFirstRun", "0"}});
    const QString title = main->windowTitle();
    // Entry 0 is language 1, the one already in use. The key is still written as "1", but the
    // title stays the same and both windows stay open.
    chooseLanguage(0);
    EXPECT_EQ(setupValue("CurrentLanguage"), "1");
    EXPECT_EQ(main->windowTitle(), title);
    EXPECT_EQ(openWindows().size(), 2) << "no window was closed";
}

// This fixture has no SetUp of its own, so a test can write mysetup.ini before makeProgram reads
// it.
class LanguageAtStartTest : public UiWorld {};

TEST_F(LanguageAtStartTest, CaptionsDrawnAtLoadCountAsTheCurrentLanguage) {
    // mysetup.ini's language differs from the locale's: the main window draws
    // it at once, and its first activation changes nothing.
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", "2"}});
    makeProgram();
    program->registerWindow(window_name::kChannelGrid, [](frmMain&) { return new QWidget; });
    program->registerWindow(window_name::kOptFeatures, [](frmMain&) { return new QWidget; });
    startMain();
    EXPECT_EQ(main->findChild<QMenu*>("mnuFile")->title().toStdString(), chineseText(text_id::kMenuFile));
    main->ShowChildWindow(window_name::kOptFeatures);
    // The captions drawn at load already count as the current language. The check therefore closes
    // nothing, and both windows remain.
    main->checkLanguageChange();
    EXPECT_EQ(main->loadedChildWindows().size(), 2);
}

// The combo is moved to entry 1 before Cancel. Yet no CurrentLanguage key is written
// ("<missing>"), and uiLanguage stays 1.
TEST_F(LanguageTest, CancelChangesNothing) {
    writeSetup({{"IsFirstRun", "0"}});
    whenModalOpens([](QWidget* dialog) {
        dialog->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
        dialog->findChild<QAbstractButton*>("CommandCancel")->click();
    });
    findAction("mnuLanguage")->trigger();
    EXPECT_EQ(setupValue("CurrentLanguage"), "<missing>");
    EXPECT_EQ(program->settings().uiLanguage, 1);
}

// Every caption, menu entry, tooltip and label of the shell, with the
// language files installed beside the program.
class InstalledCaptionsTest : public UiWorld, public ::testing::WithParamInterface<int> {};

// Checks that the window title, every label without a pixmap, every push button and every combo
// item has non-blank text. isHidden is used rather than isVisible because the dialogs passed in
// are never shown; isVisible would be false for all of their children, while isHidden is true only
// for widgets hidden explicitly. SCOPED_TRACE tags each failure with the window's name.
void expectCaptionsIn(QWidget* window, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_FALSE(window->windowTitle().isEmpty());
    for (auto* label : window->findChildren<QLabel*>())
        if (label->pixmap().isNull() && !label->isHidden()) {
            EXPECT_FALSE(label->text().trimmed().isEmpty()) << label->objectName().toStdString();
        }
    for (auto* button : window->findChildren<QPushButton*>())
        if (!button->isHidden()) {
            EXPECT_FALSE(button->text().trimmed().isEmpty()) << button->objectName().toStdString();
        }
    for (auto* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_FALSE(combo->itemText(i).trimmed().isEmpty()) << combo->objectName().toStdString() << " " << i;
}

TEST_P(InstalledCaptionsTest, NoCaptionIsEmpty) {
    // The parameter is the CurrentLanguage value, 1 or 2. The ASSERT stops the test with its
    // message when english.ini is not found under the staged tree.
    const std::filesystem::path installed = TOVEL_STAGED_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(installed / "language" / "english.ini"))
        << "the language files are staged with the installation tree";
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", std::to_string(GetParam())}});
    makeInstalledProgram(installed, true);  // factory mode: every entry visible
    startMain();

    EXPECT_FALSE(main->windowTitle().isEmpty());
    // Every menu-bar entry must own a menu. Separators are skipped because they carry no text.
    for (QAction* entry : main->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->title().isEmpty()) << menu->objectName().toStdString();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
            }
    }
    // The eight toolbar actions, looked up by object name, each need a tooltip.
    for (const char* key : {"NewFile", "OpenFile", "SaveFile", "Print", "ReadRadio", "CommSet", "WriteRadio", "About"})
        EXPECT_FALSE(findAction(key)->toolTip().isEmpty()) << key;
    auto* root = main->findChild<QTreeWidget*>("TreeView1")->topLevelItem(0);
    EXPECT_FALSE(root->text(0).isEmpty());
    // A failing tree node is reported by the key in its UserRole data, since its own text is the
    // empty value under test.
    for (int i = 0; i < root->childCount(); ++i)
        EXPECT_FALSE(root->child(i)->text(0).isEmpty()) << root->child(i)->data(0, Qt::UserRole).toString().toStdString();
    // Status panels 1 through 5 all need text.
    for (int panel = 1; panel <= 5; ++panel) EXPECT_FALSE(panelText(panel).isEmpty()) << panel;
    // The filter is a text followed by " (*.dat)", as the Chinese switch test shows. Equality with
    // " (*.dat)" alone would mean the text was empty.
    EXPECT_NE(main->fileDialogFilter(), " (*.dat)");

    // The three dialogs are built on the stack and never shown. This is why expectCaptionsIn tests
    // isHidden rather than visibility.
    frmAbout about(*program, main);
    expectCaptionsIn(&about, "frmAbout");
    FrmSetLanguage language(*program, main);
    expectCaptionsIn(&language, "FrmSetLanguage");
    FrmModelInfo model(*program, main);
    expectCaptionsIn(&model, "FrmModelInfo");
    using namespace text_id;
    // The message texts are read through program->text by id, since they appear only in message
    // boxes.
    for (int id : {kFileFilter, kFileError, kSaveChanges, kConfirmSave, kModelChange, kModelChangeTitle, kConfirmNew,
                   kWrongSize, kVersionOfRadio, kVersionOfProgram, kVersionRejected, kVersionOfFile, kNoVersion})
        EXPECT_FALSE(program->text(id).isEmpty()) << "message " << id;
}

// Texts that stay as they are in every language: numbers and units, mode
// and function names printed on the radio, the fixed English captions of the
// Initial Setup dialog, and what the user or the radio wrote.
const QStringList kLiteralTexts = {
    "AM/FM", "AM", "FM", "TSQ", "NB/ANL", "CTCSS", "DCS", "MHz", "kHz", "KHz", "Hz", "W", "OK", "CB", "PDF",
    "Tovel", "KORVE",  // the radio and its model family
    // the factory captions of the feature windows
    "ECHO Lock", "ECHO", "RB Lock", "RB Function", "Rep Enable", "AM Power", "FM Power", "Step",
};

// A caption left in Latin letters once the literal texts above, numbers and
// tones ("100.0", "D023N") are taken out of it.
// The group names of the document are the user's own words.
QStringList userTexts;

// Strips '&' mnemonics first, then removes whole-word literal and user texts (longest first), tone
// codes, COM ports and .dat file names. It then reports whether any run of two or more Latin
// letters remains. For example, "COM3 打开" becomes " 打开" and gives false.
bool latinLeftIn(QString caption) {
    caption.remove(QLatin1Char('&'));
    QStringList literals = kLiteralTexts + userTexts;
    // The longest first, so "AM Power" goes whole before "AM".
    std::sort(literals.begin(), literals.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& literal : literals)
        caption.remove(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(literal))));
    caption.remove(QRegularExpression(QStringLiteral("\\bD\\d{3}[NI]\\b")));
    caption.remove(QRegularExpression(QStringLiteral("\\bCOM\\d+\\b")));  // a port
    // Removes a whole file name such as "my-file.dat". The word characters and hyphens before
    // ".dat" go with it.
    caption.remove(QRegularExpression(QStringLiteral("[\\w-]+\\.dat\\b")));  // a document's name
    // Two letters are needed, so a single letter left behind, such as the "W" in "5W" (where \b
    // finds no boundary between 5 and W), never counts.
    return caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

// Every visible caption of window and its children: titles, labels, buttons, frames, headers.
void collectCaptions(QWidget* window, QStringList& found) {
    // Records "objectName: caption" only for captions that still contain Latin letters after
    // latinLeftIn's removals.
    auto note = [&](QObject* owner, const QString& caption) {
        if (latinLeftIn(caption)) found << owner->objectName() + QStringLiteral(": ") + caption;
    };
    // The title is only checked for a top-level window or for a widget placed directly in an MDI
    // sub-window, the two cases where the title is drawn as a caption.
    if (window->isWindow() || qobject_cast<QMdiSubWindow*>(window->parentWidget())) note(window, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is put at the front of the list, so its own label, button or tooltip text
    // is checked too.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Children hidden relative to window are skipped, but window itself is always inspected.
        if (!widget->isVisibleTo(window) && widget != window) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) note(label, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) note(button, button->text());
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) note(frame, frame->title());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i) note(tabs, tabs->tabText(i));
        // A header is only read when it has a model. headerData is asked in the header's own
        // orientation, so row and column headers both work.
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                note(header, header->model()->headerData(i, header->orientation()).toString());
        // Any visible widget's tooltip is checked, whatever its type.
        if (!widget->toolTip().isEmpty()) note(widget, widget->toolTip());
    }
}

class ChineseCaptionsTest : public UiWorld {};

TEST_F(ChineseCaptionsTest, NoVisibleCaptionIsLeftInLatinLetters) {
    const std::filesystem::path installed = TOVEL_STAGED_PROGRAM_DIR;
    // comPort is set to 3 so every port caption reads COM3, which latinLeftIn removes.
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", "2"}, {"comPort", "3"}});
    makeInstalledProgram(installed, true);  // factory mode: every entry visible
    connectParts(*program);
    startMain();
    ASSERT_EQ(program->settings().languageFile, "chinese.ini");
    // userTexts is a file-level list read by latinLeftIn. It is cleared and refilled from the
    // document's non-blank group names, which are the user's own words.
    userTexts.clear();
    for (const auto& name : program->session().working.record.groupNames)
        if (!name.trimmed().empty()) userTexts << QString::fromStdString(name.trimmed());

    QStringList found;
    for (QAction* entry : main->menuBar()->actions()) {
        // Menu titles are reported bare; menu entries carry their object name.
        if (latinLeftIn(entry->menu()->title())) found << entry->menu()->title();
        for (QAction* action : entry->menu()->actions())
            if (latinLeftIn(action->text())) found << action->objectName() + ": " + action->text();
    }
    collectCaptions(main, found);
    // Each window is opened with ShowChildWindow and inspected while open. The ASSERT stops the
    // test when a name yields no window.
    for (const QString& name : {window_name::kChannelGrid, kChannelEditorWindow, window_name::kOptFeatures,
                                window_name::kResetMode, window_name::kToneTips, window_name::kEmbeddedMessage,
                                window_name::kRadioInfo}) {
        QWidget* window = main->ShowChildWindow(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        collectCaptions(window, found);
    }
    frmAbout about(*program, main);
    about.show();
    collectCaptions(&about, found);
    FrmSetLanguage language(*program, main);
    language.show();
    collectCaptions(&language, found);
    FrmModelInfo model(*program, main);
    model.show();
    collectCaptions(&model, found);
    // The same caption can be noted more than once; duplicates are dropped so the failure message
    // lists it once.
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("\n")).toStdString();
}

// The Edit menu names an undo step in the interface's language: exactly in
// English, by the part of the document it changed in Chinese.
TEST_P(InstalledCaptionsTest, UndoAndRedoNameTheirStepsInTheLanguage) {
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", std::to_string(GetParam())}});
    // Passing false starts the program without factory mode, unlike the caption tests.
    makeInstalledProgram(TOVEL_STAGED_PROGRAM_DIR, false);
    connectParts(*program);
    startMain();
    QAction* undo = findAction("mnuEditUndo");
    QAction* redo = findAction("mnuEditRedo");
    // Parameter 1 is English; any other value is checked against the Chinese texts.
    const bool english = GetParam() == 1;
    struct Step {
        std::function<void()> change;
        const char* english;
        const char* chinese;
    };
    DocumentSession& session = program->session();
    // The steps run in order against the same document, and each undo text is read right after its
    // change. Group 5, channel 1 is named channel 201 in both languages. The first two steps share
    // one Chinese text because the Chinese name gives only the part of the document changed.
    const Step steps[] = {
        {[&] { program->channels().SetChannelValue(5, 1, field::kRxFrequency, "27.615"); }, "Undo: new channel 201",
         "撤销: 信道 201"},
        {[&] { program->channels().SetChannelValue(5, 1, field::kScanSkip, "1"); }, "Undo: scan skip of channel 201",
         "撤销: 信道 201"},
        {[&] { session.recordChange({}, [&] { storeGroupName(session.working.record, 5, "MARINA"); }); },
         "Undo: group 5 name", "撤销: 信道组 5"},
        {[&] { session.recordChange({}, [&] { session.working.record.optFeatures.timeoutTimerSeconds = 60; }); },
         "Undo: time-out timer", "撤销: 整机信息"},
        {[&] { program->channels().DeleteChannels(5, {1}); }, "Undo: delete of 1 channel", "撤销: 删除 1 个信道"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(undo->text().toStdString(), english ? step.english : step.chinese);
    }
    // A single undo reverts the last step, the delete, so the redo entry must now name that
    // delete.
    undo->trigger();
    EXPECT_EQ(redo->text().toStdString(), english ? "Redo: delete of 1 channel" : "重做: 删除 1 个信道");
}

// Runs the parametrised tests once with 1, named English, and once with 2, named Chinese.
INSTANTIATE_TEST_SUITE_P(BothLanguages, InstalledCaptionsTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "English" : "Chinese"; });

}  // namespace
}  // namespace tovel::testing
