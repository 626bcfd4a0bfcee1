// The document commands as the main window runs them: New (menu and toolbar),
// Initialise settings, Open, Save and Save As, with their messages.
#include <QAction>
#include <QMdiSubWindow>

#include <fstream>

#include "app/window_names.h"
#include "base/text_ids.h"
#include "document/document_files.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Each test starts from a running main window on a new, untitled document, with the channel grid
// and the embedded-message editor registered as plain widgets and the editor already open, an
// empty prompt log, and usual holding group 2's name so that later checks can tell whether the
// document was replaced.
class DocumentCommandsUiTest : public UiWorld {
protected:
    void SetUp() override {
        // makeProgram creates program, which the window registrations below need; startMain runs
        // only after both names are registered.
        makeProgram();
        // A channel grid and another editor stand in for the later windows.
        for (const QString& name : {window_name::kChannelGrid, window_name::kEmbeddedMessage})
            program->registerWindow(name, [](frmMain&) { return new QWidget; });
        startMain();
        // Opening this editor gives New something to close, since the tests expect only the
        // channel grid afterwards.
        main->ShowChildWindow(window_name::kEmbeddedMessage);
        // Messages shown during start-up are dropped, so each test's prompt.shown starts empty.
        prompt.shown.clear();
        // Read before any test calls modify, so it is the name a new document gives group 2.
        usual = groupName();
    }
    std::string usual;  // group 2's name in a new document
    // Changing group 2 in the working record is how the tests make the document differ from what
    // was saved or loaded; the Cancel checks look for the default name EDITED.
    void modify(const char* name = "EDITED") { program->session().working.record.groupNames[2] = name; }
    // The name is trimmed, so padding around the stored name takes no part in the comparisons.
    std::string groupName() { return program->session().working.record.groupNames[2].trimmed(); }
    // Waits for NewDocTimer's step.
    bool newDocumentDone() {
        // The document is replaced on this timer and not inside the triggered action, so checks of
        // the new document must wait until the timer is no longer active.
        return waitFor([&] { return !main->findChild<QTimer*>(QStringLiteral("NewDocTimer"))->isActive(); });
    }
    QStringList openWindows() {
        QStringList names;
        // There is one entry per loaded subwindow, named by its inner widget's object name, in the
        // order loadedChildWindows gives.
        for (QMdiSubWindow* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
    // Writes a document whose group 2 is named name.
    std::string savedDocument(const std::string& file, const char* name) {
        // The name goes into the working document first, so the written file carries it, and the
        // session stays modified with the same name.
        modify(name);
        auto path = documentPathOf(file).string();
        EXPECT_TRUE(writeDocumentFile(program->documents(), path));
        return path;
    }
};

// A modified document makes the menu's New first ask about saving (answered No) and then ask for
// confirmation (answered Ok).
TEST_F(DocumentCommandsUiTest, NewMenuAsksBothQuestionsThenReplacesTheDocument) {
    modify();
    prompt.answers = {Answer::No, Answer::Ok};
    findAction("mnuFileNew")->trigger();
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kConfirmNew}));
    // This is checked before waiting, while the timer step is still pending.
    EXPECT_TRUE(openWindows().isEmpty()) << "windows close before the new document";
    ASSERT_TRUE(newDocumentDone());
    EXPECT_EQ(groupName(), usual);
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
    // new.dat is the name an untitled document shows in the title.
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));

    // Cancel at the confirmation keeps the document and its windows.
    modify();
    prompt.shown.clear();
    // In the second round the answer is No to saving, then Cancel at the confirmation.
    prompt.answers = {Answer::No, Answer::Cancel};
    findAction("mnuFileNew")->trigger();
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kConfirmNew}));
    EXPECT_EQ(groupName(), "EDITED");
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, ToolbarNewReplacesAModifiedDocumentWithoutAQuestion) {
    modify();
    // Unlike the menu item, the toolbar's New asks nothing even though the document is modified.
    findAction("NewFile")->trigger();
    ASSERT_TRUE(newDocumentDone());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(groupName(), usual);
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, InitialiseSettingsUsesThePlainTemplateOnce) {
    // Two templates that differ in group 2's name.
    std::filesystem::create_directories(programFolder() / "Init");
    modify("PLAIN");
    ASSERT_TRUE(writeDocumentFile(program->documents(), (programFolder() / "Init" / "KORVE_1.dat").string()));
    modify("USUAL");
    ASSERT_TRUE(writeDocumentFile(program->documents(), (programFolder() / "Init" / "KORVE_1_NEW.dat").string()));
    findAction("NewFile")->trigger();
    ASSERT_TRUE(newDocumentDone());
    // This check is fatal because the rest of the test only means something if New took the
    // template.
    ASSERT_EQ(groupName(), "USUAL");
    prompt.shown.clear();

    // Initialise settings asks only for confirmation, and Cancel leaves initialSettings set.
    prompt.answers = {Answer::Cancel};
    findAction("MnuInit")->trigger();
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kConfirmNew});
    EXPECT_TRUE(program->session().initialSettings) << "kept for the next New after a cancel";

    prompt.answers = {Answer::Ok};
    findAction("MnuInit")->trigger();
    ASSERT_TRUE(newDocumentDone());
    EXPECT_EQ(groupName(), "PLAIN");
    // After one use the flag is cleared, so the next toolbar New goes back to the USUAL template.
    EXPECT_FALSE(program->session().initialSettings);
    findAction("NewFile")->trigger();
    ASSERT_TRUE(newDocumentDone());
    EXPECT_EQ(groupName(), "USUAL");
}

TEST_F(DocumentCommandsUiTest, OpenShowsTheFileAndItsName) {
    // The file is saved as OPENED and the document is then replaced by New, so group 2 can read
    // OPENED again only if Open loaded the file.
    const std::string path = savedDocument("radio.dat", "OPENED");
    findAction("NewFile")->trigger();
    ASSERT_TRUE(newDocumentDone());
    // prompt.files answers the file dialogs in order, and prompt.fileChoices records how each
    // dialog was asked for.
    prompt.files = {path};
    findAction("mnuFileOpen")->trigger();
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Open);
    // The filter is the English kFileFilter text followed by the file pattern.
    EXPECT_EQ(prompt.fileChoices[0].filterText, englishText(text_id::kFileFilter) + " (*.dat)");
    EXPECT_EQ(groupName(), "OPENED");
    EXPECT_FALSE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":radio.dat]"));
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, OpenRefusesBrokenFilesWithTheirMessages) {
    struct Case {
        const char* what;
        std::string bytes;
        int message;
    };
    // These are the bytes of a valid document; Save writes 1753 of them, so 1752 is one byte short
    // and the appended x makes 1754.
    const std::string good = [&] {
        std::ifstream in(savedDocument("good.dat", "GOOD"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    findAction("NewFile")->trigger();
    ASSERT_TRUE(newDocumentDone());
    for (const Case& c : {Case{"one byte short", good.substr(0, 1752), text_id::kWrongSize},
                          Case{"one byte long", good + "x", text_id::kWrongSize},
                          Case{"not a version text", "v102" + good.substr(4), text_id::kNoVersion}}) {
        SCOPED_TRACE(c.what);
        const auto path = documentPathOf("broken.dat");
        // Each case rewrites the same broken.dat and truncates the previous case's bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        prompt.shown.clear();
        prompt.files = {path.string()};
        findAction("OpenFile")->trigger();
        EXPECT_EQ(prompt.shown, std::vector<int>{c.message});
        // A refused file leaves the new document and its untitled name in place.
        EXPECT_EQ(groupName(), usual);
        EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));
    }
}

TEST_F(DocumentCommandsUiTest, FileErrorsNameTheFileAndTheReasonBelowTheMessage) {
    // The document is saved with three channels, and its channel file is then removed so that
    // opening fails on it.
    program->session().working.record.channelCount = 3;
    const auto lonely = savedDocument("lonely.dat", "LONELY");
    std::filesystem::remove(channelFilePath(lonely));
    // A directory named like a document is given to Open as if it were a file.
    std::filesystem::create_directory(documentPathOf("folder.dat"));
    struct Case {
        const char* what;
        std::string path;
        std::string reason;  // below the message
    };
    for (const Case& c : {Case{"document without its channel file", lonely,
                               "channel file " + channelFilePath(lonely) + ": no such file"},
                          Case{"a folder", documentPathOf("folder.dat").string(), "it is a folder, not a file"}}) {
        SCOPED_TRACE(c.what);
        // The whole prompt record is cleared, not only shown, so texts[0] is this case's message.
        prompt.clear();
        prompt.files = {c.path};
        findAction("mnuFileOpen")->trigger();
        ASSERT_EQ(prompt.shown, std::vector<int>{text_id::kFileError});
        // rfind at position 0 is a starts-with test: the message opens with the English kFileError
        // text and a blank line, and the case's reason comes somewhere after.
        EXPECT_EQ(prompt.texts[0].rfind(englishText(text_id::kFileError) + "\n\n", 0), 0u) << prompt.texts[0];
        EXPECT_NE(prompt.texts[0].find(c.reason), std::string::npos) << prompt.texts[0];
    }
}

// An untitled Save opens the Save As dialog preset to new.dat and writes without any question;
// 1753 bytes is a full document.
TEST_F(DocumentCommandsUiTest, SaveAsksForANameFirstThenConfirmsByName) {
    modify();
    const auto path = documentPathOf("saved.dat").string();
    prompt.files = {path};
    findAction("mnuFileSave")->trigger();  // untitled: Save As
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Save);
    EXPECT_EQ(prompt.fileChoices[0].presetPath, "new.dat");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(std::filesystem::file_size(path), 1753u);
    EXPECT_TRUE(main->windowTitle().endsWith(":saved.dat]"));
    EXPECT_FALSE(isDocumentModified(program->session()));

    // Titled: the quoted name and text 9007; Cancel writes nothing.
    modify("AGAIN");
    prompt.answers = {Answer::Cancel};
    findAction("SaveFile")->trigger();
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kConfirmSave});
    // The message is the file name in double quotes, followed directly by the kConfirmSave text
    // with no space.
    EXPECT_EQ(prompt.texts.back(), "\"saved.dat\"" + englishText(text_id::kConfirmSave));
    EXPECT_TRUE(isDocumentModified(program->session()));
    prompt.answers = {Answer::Ok};
    // After the toolbar's Cancel, the menu item is answered Ok, and the write clears the modified
    // state.
    findAction("mnuFileSave")->trigger();
    EXPECT_FALSE(isDocumentModified(program->session()));
}

TEST_F(DocumentCommandsUiTest, SaveAsWritesUnderTheChosenNameAndCancelWritesNothing) {
    // std::nullopt answers the dialog as cancelled, so nothing is written and the document stays
    // untitled.
    prompt.files = {std::nullopt};
    findAction("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));

    const auto path = documentPathOf("copy.dat").string();
    prompt.files = {path};
    findAction("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(std::filesystem::file_size(path), 1753u);
    // Save As takes the chosen path as the session's document path, and the title shows it by file
    // name.
    EXPECT_EQ(program->session().documentPath, path);
    EXPECT_TRUE(main->windowTitle().endsWith(":copy.dat]"));
}

TEST_F(DocumentCommandsUiTest, AFailedWriteShowsTheFileError) {
    modify();
    // The folder does not exist, so the write fails; the message contains the path, and the
    // document stays untitled as new.dat.
    prompt.files = {(documentPathOf("no-such-folder") / "x.dat").string()};
    findAction("mnuFileSaveAs")->trigger();
    ASSERT_EQ(prompt.shown, std::vector<int>{text_id::kFileError});
    EXPECT_NE(prompt.texts[0].find("no-such-folder"), std::string::npos) << prompt.texts[0];
    EXPECT_TRUE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));
}

}  // namespace
}  // namespace tovel::testing
