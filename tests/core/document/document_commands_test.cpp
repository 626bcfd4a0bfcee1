/*
 * Tests the New, Open, Save, Save As and Exit commands with a scripted prompt. Each test queues
 * answers and chosen files, runs a command, then checks which messages were shown, what reached
 * the disk and what the session holds. The two view callbacks set in the fixture only count their
 * calls, so a test can tell whether windows were closed or the document replaced. Saved contents
 * are read straight from the file bytes, not through the loader.
 */
#include <gtest/gtest.h>

#include "base/text_ids.h"
#include "document/document_commands.h"
#include "document_fixture.h"

namespace tovel {
namespace {

using testing::readBytes;
using testing::writeBytes;

class DocumentCommandsTest : public testing::DocumentFixture {
protected:
    int windowsClosed = 0;
    int replaced = 0;
    DocumentCommands commands{ctx};
    // Kept as members for the fixture's lifetime; each callback only bumps its counter.
    const Registration closing = commands.views().closeDocumentWindows.set([this] { ++windowsClosed; });
    const Registration replacing = commands.views().documentReplaced.set([this] { ++replaced; });

    // A titled document with an unsaved edit.
    void modifiedTitledDocument() {
        // Writing doc.dat makes the document titled and saved; the edit to group 3 then makes it
        // differ from the saved copy. The prompt log is cleared so a test sees only its own
        // messages.
        createNewDocument(ctx);
        ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("doc.dat")));
        session.working.record.groupNames[3] = "EDIT";
        ASSERT_TRUE(isDocumentModified(session));
        prompt.shown.clear();
    }
    std::string savedGroupName() {
        auto bytes = readBytes(documentPathOf("doc.dat"));
        // Group names start at byte 1660, six bytes each, so 1660 + 18 is group 3; the field is
        // returned padded as stored, e.g. "EDIT  ".
        return std::string(bytes.begin() + 1660 + 18, bytes.begin() + 1660 + 24);
    }
};

TEST_F(DocumentCommandsTest, NewFollowsTheAnswersToBothQuestions) {
    struct Case {
        const char* what;
        std::deque<Answer> answers;
        bool written;
        bool replacedDocument;
    };
    const std::vector<Case> cases{
        {"yes saves, then ok", {Answer::Yes, Answer::Ok}, true, true},
        {"no, then ok", {Answer::No, Answer::Ok}, false, true},
        {"cancel at the save question does not stop New", {Answer::Cancel, Answer::Ok}, false, true},
        {"cancel at the confirmation does", {Answer::No, Answer::Cancel}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // modifiedTitledDocument rewrites doc.dat with the default group name on every pass, so
        // only this case's own save can make it read "EDIT  ".
        modifiedTitledDocument();
        // The counter is a fixture member and keeps counting across passes, so it is reset per
        // case.
        replaced = 0;
        // Set beforehand so the last check can see whether the command clears it.
        session.initialSettings = true;
        prompt.answers = c.answers;
        commands.startNewDocument();
        // Both questions are asked in every case, even when the save question is cancelled.
        EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kConfirmNew}));
        EXPECT_EQ(savedGroupName() == "EDIT  ", c.written);
        EXPECT_EQ(replaced, c.replacedDocument ? 1 : 0);
        EXPECT_EQ(session.untitled, c.replacedDocument);
        EXPECT_EQ(session.initialSettings, !c.replacedDocument) << "cleared only by a new document";
    }
}

TEST_F(DocumentCommandsTest, YesOnAnUntitledDocumentAsksForAName) {
    createNewDocument(ctx);
    session.working.record.groupNames[3] = "EDIT";
    prompt.answers = {Answer::Yes, Answer::Ok};
    prompt.files = {documentPathOf("named.dat")};
    commands.startNewDocument();
    ASSERT_EQ(prompt.fileChoices.size(), 1u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Save);
    EXPECT_EQ(prompt.fileChoices[0].presetPath, "new.dat");
    EXPECT_EQ(prompt.fileChoices[0].pattern, "*.dat");
    EXPECT_EQ(prompt.fileChoices[0].filterText, testing::idText(text_id::kFileFilter) + " (*.dat)");
    // The chosen name receives a full 1753-byte document, and nothing is written under the preset
    // name in the working folder.
    EXPECT_EQ(readBytes(documentPathOf("named.dat")).size(), 1753u);
    EXPECT_FALSE(std::filesystem::exists("new.dat"));

    // Cancelling the name stops the command: the edit is still on screen.
    session.working.record.groupNames[3] = "AGAIN";
    prompt.shown.clear();
    prompt.answers = {Answer::Yes};
    commands.startNewDocument();
    // Only the save question appears: New ends before its confirmation and before replacing the
    // document.
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kSaveChanges});
    EXPECT_EQ(session.working.record.groupNames[3].trimmed(), "AGAIN");
}

TEST_F(DocumentCommandsTest, OpenStopsAtCancelAndKeepsThePathOfAFailedFile) {
    modifiedTitledDocument();
    prompt.answers = {Answer::Cancel};
    // Unlike New, Cancel at the save question ends Open before any file dialog.
    EXPECT_FALSE(commands.Open());
    EXPECT_TRUE(prompt.fileChoices.empty());

    // Ten bytes of 'x' fail the version check at the first byte.
    writeBytes(documentPathOf("broken.dat"), std::vector<uint8_t>(10, 'x'));
    prompt.answers = {Answer::No};
    prompt.files = {documentPathOf("broken.dat")};
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kSaveChanges, text_id::kSaveChanges, text_id::kNoVersion}));
    // Only the second Open closed the windows, and it did so even though its file was then
    // refused; the cancelled first Open closed none.
    EXPECT_EQ(windowsClosed, 1);
    // A later Save must not overwrite the file that failed to open.
    EXPECT_EQ(session.documentPath, documentPathOf("doc.dat"));

    prompt.answers = {Answer::No};
    prompt.files = {documentPathOf("doc.dat")};
    EXPECT_TRUE(commands.Open());
    // documentReplaced fires for the successful Open alone, not for the two earlier ones.
    EXPECT_EQ(replaced, 1);
    EXPECT_FALSE(session.untitled);
    EXPECT_FALSE(isDocumentModified(session));
}

TEST_F(DocumentCommandsTest, SaveAsksWithTheQuotedFileName) {
    modifiedTitledDocument();
    prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(commands.Save());
    // The question text is the bare file name in double quotes, followed directly by the
    // confirmation text.
    EXPECT_EQ(prompt.texts.back(), "\"doc.dat\"" + testing::idText(text_id::kConfirmSave));
    // Cancel at the confirmation leaves the file as modifiedTitledDocument wrote it.
    EXPECT_EQ(savedGroupName(), "EC    ");
    prompt.answers = {Answer::Ok};
    EXPECT_TRUE(commands.Save());
    EXPECT_EQ(savedGroupName(), "EDIT  ");
}

// Whatever the save dialog hands back, the document is written as NAME.dat
// beside its channel file NAME.fre.
TEST_F(DocumentCommandsTest, SaveAsGivesANameWithoutDatTheExtension) {
    struct Case { const char* typed; const char* document; const char* channels; };
    // Only a trailing .dat, in any letter case, counts as the extension: radio.v2 gains .dat,
    // old.DAT is kept as typed, and the channel file always ends in .fre.
    const std::vector<Case> cases{
        {"radio", "radio.dat", "radio.fre"},
        {"radio.v2", "radio.v2.dat", "radio.v2.fre"},
        {"old.DAT", "old.DAT", "old.fre"},
        {"kept.dat", "kept.dat", "kept.fre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        createNewDocument(ctx);
        prompt.files = {documentPathOf(c.typed)};
        ASSERT_TRUE(commands.saveAs());
        EXPECT_EQ(readBytes(documentPathOf(c.document)).size(), 1753u);
        EXPECT_TRUE(std::filesystem::exists(documentPathOf(c.channels)));
        EXPECT_EQ(session.documentPath, documentPathOf(c.document));
    }
    // No file is left under the bare typed name, nor under rafre.
    EXPECT_FALSE(std::filesystem::exists(documentPathOf("radio")));
    EXPECT_FALSE(std::filesystem::exists(documentPathOf("rafre")));

    // A name ending in "fre" is still refused, not saved as "x.fre.dat".
    prompt.files = {documentPathOf("x.fre")};
    EXPECT_FALSE(commands.saveAs());
    EXPECT_FALSE(std::filesystem::exists(documentPathOf("x.fre")));
    EXPECT_FALSE(std::filesystem::exists(documentPathOf("x.fre.dat")));
}

TEST_F(DocumentCommandsTest, ExitClosesOnlyWhenNothingIsLost) {
    struct Case { std::deque<Answer> answers; bool mayClose; };
    // Cancel at the save question keeps the program open and No discards the edit; after Yes, the
    // save confirmation decides.
    for (const auto& c : {Case{{Answer::Cancel}, false}, Case{{Answer::No}, true},
                          Case{{Answer::Yes, Answer::Cancel}, false}, Case{{Answer::Yes, Answer::Ok}, true}}) {
        modifiedTitledDocument();
        prompt.answers = c.answers;
        EXPECT_EQ(commands.confirmExit(), c.mayClose);
    }
    // The last case saved the document, so it is no longer modified when Exit is asked again.
    prompt.shown.clear();
    EXPECT_TRUE(commands.confirmExit()) << "saved just now: no question";
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace tovel
