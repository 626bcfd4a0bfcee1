// The radio-feature windows inside the program's main window: opened from
// the menu and the tree, brought to the front by a second request, closed by
// a language change and a new document, redrawn by the channel grid and the
// channel store, and their edits written to the emulated radio.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

#include "base/text_ids.h"
#include "channels/connect_channel_windows.h"
#include "channels/frm_ch_info_edit.h"
#include "features/connect_feature_windows.h"
#include "features/embedded_message.h"
#include "features/frm_opt_features.h"
#include "features/frm_reset_mode.h"
#include "link/image_codec.h"
#include "link/link_prompts.h"
#include "link/link_session.h"
#include "sim/emulated_radio.h"
#include "support/virtual_line.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Texts of the feature windows and the channel editor, added to the test's language files.
void addSections(const std::filesystem::path& file, const std::string& prefix) {
    // The file is opened for appending, so these sections follow what the language file already
    // holds. Each text is the prefix plus its id; for example, id 16000 in the English file reads
    // "E16000", which lets the tests tell which language a caption came from.
    std::ofstream out(file, std::ios::app);
    // Each range is inclusive at both ends. For example, {20000, 20010} writes eleven entries for
    // the EMG section.
    const std::pair<const char*, std::pair<int, int>> sections[] = {
        {"ChannelEdit", {15000, 15600}}, {"Option", {16000, 16600}}, {"EMG", {20000, 20010}},
        {"ScanSet", {26000, 26100}},     {"ResetMode", {31000, 31010}}};
    for (const auto& [name, range] : sections) {
        out << "[" << name << "]\n";
        for (int id = range.first; id <= range.second; ++id) out << id << "=" << prefix << id << "\n";
    }
}

// The radio's memory after a write of the working document: the open windows
// commit what they hold, the document is encoded, and the link sends it to an
// emulated radio block by block, in virtual time.
MemoryImage writeToEmulatedRadio(frmMain& main, DocumentSession& session) {
    // This call comes first so that values still held by the open windows, such as a typed message
    // line, are in the session before encodeImage reads it inside the write callback.
    main.SetSaveEditData();
    VirtualClock clock;
    // The radio starts from an empty memory image, so whatever radio.image() returns at the end
    // was put there by this write.
    sim::EmulatedRadio radio({}, MemoryImage{}, InfoBlock{});
    radio.setPassword("");
    VirtualSerialPort port(clock, radio);
    VirtualTimer timer(clock);
    ScriptedPrompt prompt;  // answers OK to the write question
    Messenger messenger(prompt, idText);
    LinkPrompts prompts(messenger);
    const VersionRules rules = VersionRules::ownOnly();
    bool noEcho = false;
    LinkSession link(port, timer, prompts, rules, noEcho);
    // The handler passes the final outcome to the prompts, so the closing message id reaches the
    // scripted prompt, where the check after the run looks for it.
    const Registration told = link.events().finished.set([&](const LinkOutcome& o) { prompts.showOutcome(o); });
    LinkRequest request;
    request.portDevice = "/dev/ttyV0";
    // startWriteMemory reports whether the write could start. The lambda fills the outgoing image
    // from the session when the link asks for it.
    EXPECT_TRUE(link.startWriteMemory(request, [&](MemoryImage& image) { encodeImage(session, image); }));
    // Virtual time advances until the link reports no operation, with 600'000'000 as the limit
    // given to runUntil, so a stalled write ends instead of hanging the test.
    clock.runUntil([&] { return link.operation() == LinkOperation::None; }, 600'000'000);
    // The last id the scripted prompt saw must be the write-done text; any other outcome message
    // would come after it.
    EXPECT_EQ(prompt.ids().back(), text_id::kWriteDone);
    return radio.image();
}

// The fixture builds the whole program with the channel and feature windows wired to the main
// window. Its helpers find child windows, tree nodes and controls by object name.
class FeatureWindowsInMain : public UiWorld {
protected:
    // The language sections are written before makeProgram, so the program reads files that
    // already hold the test texts. The windows are connected before startMain.
    void startProgram(bool factory = false) {
        addSections(programFolder() / "language" / "english.ini", "E");
        addSections(programFolder() / "language" / "chinese.ini", "C");
        if (factory) installFactoryAccess();
        makeProgram();
        connectChannelWindows(*program);
        connectFeatureWindows(*program);
        startMain();
    }
    // The list holds the object name of each loaded child window's widget. The tests count a name
    // in it to prove that a window exists only once.
    QStringList childWindows() const {
        QStringList names;
        for (QMdiSubWindow* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
    // Returns null when no subwindow is active.
    QWidget* activeChild() const {
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Only the direct children of the first top-level item are searched, matching the key held as
    // UserRole data in column 0. A missing key records a non-fatal failure and returns null.
    QTreeWidgetItem* treeNode(const QString& key) const {
        QTreeWidgetItem* root = main->findChild<QTreeWidget*>("TreeView1")->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
        ADD_FAILURE() << "no node " << key.toStdString();
        return nullptr;
    }
    // Clicks the centre of the node's rectangle in the viewport, so the tree's own click handling
    // opens the window rather than a direct call.
    void clickNode(const QString& key) {
        auto* tree = main->findChild<QTreeWidget*>("TreeView1");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(treeNode(key)).center());
    }
    // Finds the named child window, then a descendant of type T with the given name. When either
    // is missing, it records a failure naming both and returns null.
    template <class T>
    T* controlOf(const QString& window, const QString& name) {
        QWidget* w = main->childWindow(window);
        T* control = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_NE(control, nullptr) << window.toStdString() << " " << name.toStdString();
        return control;
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices.
    // Emitting it here makes the window react as if the user had picked the entry.
    void pick(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // The record of the working document, which the windows read and edit.
    DocumentRecord& record() { return program->session().working.record; }
};

// For each window: opening it from its tree node makes it active. After the channel-info window is
// brought forward, the menu entry brings the same window back instead of making a second one, and
// a second node click changes nothing.
TEST_F(FeatureWindowsInMain, EachWindowOpensFromItsMenuEntryAndTreeNodeAndExistsOnce) {
    startProgram();
    struct Case {
        const char* entry;
        const char* node;
        const char* window;
    };
    for (const Case& c : {Case{"mnuOptFeature", "N2", "FrmOptFeatures"}, {"mnuResetInit", "N13", "FrmResetMode"},
                          {"mnuEmbeddedMsg", "N6", "FrmEmbMsg"}}) {
        ASSERT_TRUE(findAction(c.entry)->isEnabled()) << c.entry;
        ASSERT_FALSE(treeNode(c.node)->isDisabled()) << c.node;
        clickNode(c.node);
        QWidget* opened = main->childWindow(c.window);
        ASSERT_NE(opened, nullptr) << c.node;
        EXPECT_EQ(activeChild(), opened);

        findAction("mnuChannelInfo")->trigger();
        EXPECT_NE(activeChild(), opened);
        findAction(c.entry)->trigger();
        EXPECT_EQ(activeChild(), opened) << "a second request brings the open window to the front";
        EXPECT_EQ(childWindows().count(c.window), 1);
        clickNode(c.node);
        EXPECT_EQ(main->childWindow(c.window), opened);
        EXPECT_EQ(childWindows().count(c.window), 1);
    }
    // The three feature windows plus frmCommChInfo, which is the only window left after a language
    // change or a new document.
    EXPECT_EQ(childWindows().size(), 4);
}

TEST_F(FeatureWindowsInMain, ALanguageChangeOrANewDocumentClosesTheWindows) {
    startProgram();
    for (const char* entry : {"mnuOptFeature", "mnuResetInit", "mnuEmbeddedMsg"}) findAction(entry)->trigger();
    // "E16000" is the English test text for id 16000, so the title was read from the language
    // file.
    EXPECT_EQ(main->childWindow("FrmOptFeatures")->windowTitle(), "E16000");
    program->settings().uiLanguage = kChinese;  // as the language dialog leaves it
    program->settings().languageFile = "chinese.ini";
    // The language change closes the feature windows and keeps only the channel window.
    main->checkLanguageChange();
    EXPECT_EQ(childWindows(), QStringList{"frmCommChInfo"});

    // The reopened windows read their captions from the Chinese file, whose texts carry the prefix
    // "C".
    for (const char* entry : {"mnuOptFeature", "mnuResetInit", "mnuEmbeddedMsg"}) findAction(entry)->trigger();
    EXPECT_EQ(main->childWindow("FrmOptFeatures")->windowTitle(), "C16000");
    EXPECT_EQ(main->childWindow("FrmResetMode")->windowTitle(), "C31000");
    EXPECT_EQ(main->childWindow("FrmEmbMsg")->windowTitle(), "C20000");
    findAction("NewFile")->trigger();
    ASSERT_TRUE(waitFor([&] { return childWindows() == QStringList{"frmCommChInfo"}; }));
}

TEST_F(FeatureWindowsInMain, TheChannelGridAsksTheResetModeWindowToShowItsListsAgain) {
    startProgram();
    findAction("mnuResetInit")->trigger();
    auto* groups = controlOf<QComboBox>("FrmResetMode", "Combo1_23");
    // Group 0 is in use in the starting document, so the first entry of the reset-mode group list
    // is its name, "E".
    ASSERT_EQ(groups->itemText(0), "E");
    ASSERT_EQ(record().optFeatures.modeGroupChannel[0], 0);

    auto* gridGroup = controlOf<QComboBox>("frmCommChInfo", "Combo7");
    gridGroup->setCurrentIndex(0);
    // With group 0 chosen in the grid, this click clears its in-use flag. The reset-mode window
    // then redraws: "UK" (group 1) moves to entry 0 and becomes the choice, and the stored mode
    // group moves from 0 to 1.
    QTest::mouseClick(controlOf<QCheckBox>("frmCommChInfo", "Check1"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(record().groupValid[0], 0);
    EXPECT_EQ(groups->itemText(0), "UK") << "group 0 is no longer in use";
    EXPECT_EQ(groups->currentText(), "UK");
    EXPECT_EQ(record().optFeatures.modeGroupChannel[0], 1);

    // Group 3 is chosen, and "X" is appended to its name. With group 0 gone, groups 1, 2 and 3 sit
    // at entries 0, 1 and 2, so the renamed "ECX" appears at entry 2.
    gridGroup->setCurrentIndex(3);
    auto* name = controlOf<QLineEdit>("frmCommChInfo", "Text3");
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "X");
    QTest::keyClick(name, Qt::Key_Return);  // the name counts once the field is left
    EXPECT_EQ(groups->itemText(2), "ECX") << "the new name of group 3";
}

TEST_F(FeatureWindowsInMain, RepairedRogerBeepEntriesRedrawTheOptionalFeaturesAndTheChannelEditor) {
    startProgram(true);
    findAction("mnuOptFeature")->trigger();
    controlOf<QComboBox>("frmCommChInfo", "Combo7")->setCurrentIndex(0);  // channel 1 exists
    QTest::mouseClick(controlOf<QPushButton>("frmCommChInfo", "CommandCHInfoEdit"), Qt::LeftButton);
    ASSERT_NE(main->childWindow("FrmCHInfoEdit"), nullptr);
    auto* common = controlOf<QComboBox>("FrmOptFeatures", "Combo1_35");
    auto* channel = controlOf<QComboBox>("FrmCHInfoEdit", "Combo2_11");

    // All patterns are emptied, then entries 3 and 5 (indices 2 and 4) get a repeat count and a
    // first-step duration. This makes them the only usable patterns for the repair.
    for (auto& pattern : record().rogerBeepPatterns) pattern.repeatCount = 0;
    for (int entry : {3, 5}) {
        record().rogerBeepPatterns[entry - 1].repeatCount = 2;
        record().rogerBeepPatterns[entry - 1].steps[0].duration = 20;
    }
    program->channels().RepairRogerBeepEntries();
    // The repair moves the common channel's entry to 3, the first usable pattern.
    EXPECT_EQ(record().optFeatures.commonChannel.rogerBeepEntry, 3);
    QStringList entries;
    for (int i = 0; i < common->count(); ++i) entries << common->itemText(i);
    EXPECT_EQ(entries, (QStringList{"3", "5"}));
    EXPECT_EQ(common->currentText(), "3");
    // The channel editor's list has a "no roger beep" entry ahead of the patterns, so two usable
    // patterns make three items.
    EXPECT_EQ(channel->count(), 3) << "no roger beep, 3 and 5";
    EXPECT_EQ(channel->currentText(), "3");

    // A second repair runs after the options window is gone, showing that the redraw does not need
    // the window to be open.
    main->UnloadWindowsNamed("FrmOptFeatures");
    ASSERT_TRUE(waitFor([&] { return !main->childWindow("FrmOptFeatures"); }));
    program->channels().RepairRogerBeepEntries();  // no window left to redraw
}

TEST_F(FeatureWindowsInMain, AWriteCarriesTheEditsOfEachWindowIntoTheRadio) {
    startProgram(true);
    findAction("mnuOptFeature")->trigger();
    pick(controlOf<QComboBox>("FrmOptFeatures", "Combo1_4"), 4);    // 60 s
    pick(controlOf<QComboBox>("FrmOptFeatures", "Combo1_42"), 1);   // display mode
    QTest::mouseClick(controlOf<QCheckBox>("FrmOptFeatures", "Check1_7"), Qt::LeftButton, {}, QPoint(8, 8));
    pick(controlOf<QComboBox>("FrmOptFeatures", "Combo1_29"), 13);  // decode tone
    QTest::mouseClick(controlOf<QCheckBox>("FrmOptFeatures", "Check1_23"), Qt::LeftButton, {}, QPoint(8, 8));
    auto* fm = controlOf<QComboBox>("FrmOptFeatures", "Combo1_45");
    pick(fm, fm->findData(2));  // 55 W

    findAction("mnuResetInit")->trigger();
    // Every group is in use in this document, so entry 5 stands for group 5, which is what the
    // decoded modeGroupChannel[0] must hold.
    pick(controlOf<QComboBox>("FrmResetMode", "Combo1_23"), 5);
    pick(controlOf<QComboBox>("FrmResetMode", "Combo1_24"), 6);  // channel 7

    findAction("mnuEmbeddedMsg")->trigger();
    QTest::keyClicks(controlOf<QLineEdit>("FrmEmbMsg", "Text1_1"), "HELLO");

    const MemoryImage radio = writeToEmulatedRadio(*main, program->session());
    // The raw byte holds the list index 4. Decoded, the same value gives 60 seconds.
    EXPECT_EQ(radio[image_map::kTimeoutTimer], 4);
    EXPECT_EQ(radio[image_map::kDisplayMode], 1);
    EXPECT_EQ(radio[image_map::kCommonDataEnabled], 1);
    const auto message = radio.area(image_map::kEmbeddedMessages).subspan(16, 6);
    EXPECT_EQ(std::string(message.begin(), message.end()), std::string("HELLO\0", 6));

    // Decoding the radio's image into a fresh session checks the round trip, not only the raw
    // bytes.
    DocumentSession read;
    decodeImage(radio, read);
    const OptFeatures& o = read.working.record.optFeatures;
    EXPECT_EQ(o.timeoutTimerSeconds, 60);
    EXPECT_EQ(o.commonChannel.rxTone, 13);
    EXPECT_EQ(o.commonChannel.fmPower55wAllowed, 1);
    EXPECT_EQ(o.commonChannel.fmPowerLevel, 2);
    EXPECT_EQ(o.modeGroupChannel[0], 5);
    // Channel entry 6 stores 7: the stored channel number is the list index plus one.
    EXPECT_EQ(o.modeGroupChannel[1], 7);
    EXPECT_EQ(read.working.record.embeddedMessages[1].trimmed(), "HELLO");
}

TEST_F(FeatureWindowsInMain, UndoTakesBackTheTypedLineAndTheChoiceAndTheOpenWindowsShowIt) {
    startProgram();
    findAction("mnuEmbeddedMsg")->trigger();
    findAction("mnuOptFeature")->trigger();
    auto* line = controlOf<QLineEdit>("FrmEmbMsg", "Text1_0");
    auto* timer = controlOf<QComboBox>("FrmOptFeatures", "Combo1_4");
    const QString lineBefore = line->text();
    const int timerBefore = timer->currentIndex();

    line->selectAll();
    QTest::keyClicks(line, "HELLO");  // five keystrokes, one step
    // The index picked always differs from the current one, so the choice is a real change that
    // the history records.
    pick(timer, timerBefore == 2 ? 3 : 2);
    EXPECT_EQ(program->session().history.undoLabel().english, "time-out timer");

    // The first undo takes back only the newest step, the timer. The typed line keeps "HELLO".
    findAction("mnuEditUndo")->trigger();
    EXPECT_EQ(timer->currentIndex(), timerBefore);
    EXPECT_EQ(line->text(), "HELLO");
    EXPECT_EQ(program->session().history.undoLabel().english, "embedded message line 1");
    // The second undo restores the line's earlier text, both in the window and in the record.
    findAction("mnuEditUndo")->trigger();
    EXPECT_EQ(line->text(), lineBefore);
    EXPECT_EQ(embeddedLineText(record(), 0), lineBefore.toStdString());

    // Redo reapplies the five keystrokes as one step.
    findAction("mnuEditRedo")->trigger();
    EXPECT_EQ(line->text(), "HELLO");
    EXPECT_EQ(embeddedLineText(record(), 0), "HELLO");
}

}  // namespace
}  // namespace tovel::testing
