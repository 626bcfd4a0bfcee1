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

class DocumentCommandsUiTest : public UiWorld {
protected:
    void SetUp() override {
        MakeProgram();
        // A channel grid and another editor stand in for the later windows.
        for (const QString& name : {window_name::kChannelGrid, window_name::kEmbeddedMessage})
            program->registerWindow(name, [](frmMain&) { return new QWidget; });
        StartMain();
        main->ShowChildWindow(window_name::kEmbeddedMessage);
        prompt.shown.clear();
        usual = GroupName();
    }
    std::string usual;  // group 2's name in a new document
    void Modify(const char* name = "EDITED") { program->session().working.record.groupNames[2] = name; }
    std::string GroupName() { return program->session().working.record.groupNames[2].trimmed(); }
    // Waits for NewDocTimer's step.
    bool NewDocumentDone() {
        return WaitFor([&] { return !main->findChild<QTimer*>(QStringLiteral("NewDocTimer"))->isActive(); });
    }
    QStringList OpenWindows() {
        QStringList names;
        for (QMdiSubWindow* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
    // Writes a document whose group 2 is named name.
    std::string SavedDocument(const std::string& file, const char* name) {
        Modify(name);
        auto path = Path(file).string();
        EXPECT_TRUE(WriteDocumentFile(program->documents(), path));
        return path;
    }
};

TEST_F(DocumentCommandsUiTest, NewMenuAsksBothQuestionsThenReplacesTheDocument) {
    Modify();
    prompt.answers = {Answer::No, Answer::Ok};
    Action("mnuFileNew")->trigger();
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kConfirmNew}));
    EXPECT_TRUE(OpenWindows().isEmpty()) << "windows close before the new document";
    ASSERT_TRUE(NewDocumentDone());
    EXPECT_EQ(GroupName(), usual);
    EXPECT_EQ(OpenWindows(), QStringList{window_name::kChannelGrid});
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));

    // Cancel at the confirmation keeps the document and its windows.
    Modify();
    prompt.shown.clear();
    prompt.answers = {Answer::No, Answer::Cancel};
    Action("mnuFileNew")->trigger();
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kConfirmNew}));
    EXPECT_EQ(GroupName(), "EDITED");
    EXPECT_EQ(OpenWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, ToolbarNewReplacesAModifiedDocumentWithoutAQuestion) {
    Modify();
    Action("NewFile")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(GroupName(), usual);
    EXPECT_EQ(OpenWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, InitialiseSettingsUsesThePlainTemplateOnce) {
    // Two templates that differ in group 2's name.
    std::filesystem::create_directories(programFolder() / "Init");
    Modify("PLAIN");
    ASSERT_TRUE(WriteDocumentFile(program->documents(), (programFolder() / "Init" / "KORVE_1.dat").string()));
    Modify("USUAL");
    ASSERT_TRUE(WriteDocumentFile(program->documents(), (programFolder() / "Init" / "KORVE_1_NEW.dat").string()));
    Action("NewFile")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    ASSERT_EQ(GroupName(), "USUAL");
    prompt.shown.clear();

    prompt.answers = {Answer::Cancel};
    Action("MnuInit")->trigger();
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kConfirmNew});
    EXPECT_TRUE(program->session().initialSettings) << "kept for the next New after a cancel";

    prompt.answers = {Answer::Ok};
    Action("MnuInit")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    EXPECT_EQ(GroupName(), "PLAIN");
    EXPECT_FALSE(program->session().initialSettings);
    Action("NewFile")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    EXPECT_EQ(GroupName(), "USUAL");
}

TEST_F(DocumentCommandsUiTest, OpenShowsTheFileAndItsName) {
    const std::string path = SavedDocument("radio.dat", "OPENED");
    Action("NewFile")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    prompt.files = {path};
    Action("mnuFileOpen")->trigger();
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Open);
    EXPECT_EQ(prompt.fileChoices[0].filterText, EnglishText(text_id::kFileFilter) + " (*.dat)");
    EXPECT_EQ(GroupName(), "OPENED");
    EXPECT_FALSE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":radio.dat]"));
    EXPECT_EQ(OpenWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(DocumentCommandsUiTest, OpenRefusesBrokenFilesWithTheirMessages) {
    struct Case {
        const char* what;
        std::string bytes;
        int message;
    };
    const std::string good = [&] {
        std::ifstream in(SavedDocument("good.dat", "GOOD"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Action("NewFile")->trigger();
    ASSERT_TRUE(NewDocumentDone());
    for (const Case& c : {Case{"one byte short", good.substr(0, 1752), text_id::kWrongSize},
                          Case{"one byte long", good + "x", text_id::kWrongSize},
                          Case{"not a version text", "v102" + good.substr(4), text_id::kNoVersion}}) {
        SCOPED_TRACE(c.what);
        const auto path = Path("broken.dat");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        prompt.shown.clear();
        prompt.files = {path.string()};
        Action("OpenFile")->trigger();
        EXPECT_EQ(prompt.shown, std::vector<int>{c.message});
        EXPECT_EQ(GroupName(), usual);
        EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));
    }
}

TEST_F(DocumentCommandsUiTest, SaveAsksForANameFirstThenConfirmsByName) {
    Modify();
    const auto path = Path("saved.dat").string();
    prompt.files = {path};
    Action("mnuFileSave")->trigger();  // untitled: Save As
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Save);
    EXPECT_EQ(prompt.fileChoices[0].presetPath, "new.dat");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(std::filesystem::file_size(path), 1753u);
    EXPECT_TRUE(main->windowTitle().endsWith(":saved.dat]"));
    EXPECT_FALSE(IsDocumentModified(program->session()));

    // Titled: the quoted name and text 9007; Cancel writes nothing.
    Modify("AGAIN");
    prompt.answers = {Answer::Cancel};
    Action("SaveFile")->trigger();
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kConfirmSave});
    EXPECT_EQ(prompt.texts.back(), "\"saved.dat\"" + EnglishText(text_id::kConfirmSave));
    EXPECT_TRUE(IsDocumentModified(program->session()));
    prompt.answers = {Answer::Ok};
    Action("mnuFileSave")->trigger();
    EXPECT_FALSE(IsDocumentModified(program->session()));
}

TEST_F(DocumentCommandsUiTest, SaveAsWritesUnderTheChosenNameAndCancelWritesNothing) {
    prompt.files = {std::nullopt};
    Action("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));

    const auto path = Path("copy.dat").string();
    prompt.files = {path};
    Action("mnuFileSaveAs")->trigger();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(std::filesystem::file_size(path), 1753u);
    EXPECT_EQ(program->session().documentPath, path);
    EXPECT_TRUE(main->windowTitle().endsWith(":copy.dat]"));
}

TEST_F(DocumentCommandsUiTest, AFailedWriteShowsTheFileError) {
    Modify();
    prompt.files = {(Path("no-such-folder") / "x.dat").string()};
    Action("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kFileError});
    EXPECT_TRUE(program->session().untitled);
    EXPECT_TRUE(main->windowTitle().endsWith(":new.dat]"));
}

}  // namespace
}  // namespace tovel::testing
