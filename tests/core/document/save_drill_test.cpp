// A save that fails at any one of its steps (a write, a flush, a rename)
// leaves the folder with the previous pair of files or the new pair, both
// readable, and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/text_ids.h"
#include "document_fixture.h"

namespace tovel {
namespace {

namespace fs = std::filesystem;
using testing::DocumentFixture;
using testing::readBytes;

// The system's files, with the step numbered failAt failing (writes, flushes
// and renames counted from 1), and also the one numbered alsoAt. A failing
// write leaves half the bytes behind, as a full disk does.
class FailingFiles : public FileLayer {
public:
    int failAt = 0;
    int alsoAt = 0;
    int steps = 0;

    std::string write(const fs::path& file, std::span<const uint8_t> bytes) override {
        if (fails()) {
            systemFiles().write(file, bytes.first(bytes.size() / 2));
            return "writing " + file.string() + ": No space left on device";
        }
        return systemFiles().write(file, bytes);
    }
    std::string flushFile(const fs::path& file) override {
        return fails() ? "cannot flush " + file.string() : systemFiles().flushFile(file);
    }
    std::string flushFolder(const fs::path& folder) override {
        return fails() ? "cannot flush " + folder.string() : systemFiles().flushFolder(folder);
    }
    std::string rename(const fs::path& from, const fs::path& to) override {
        return fails() ? "cannot replace " + to.string() : systemFiles().rename(from, to);
    }
    std::string remove(const fs::path& file) override { return systemFiles().remove(file); }
    bool exists(const fs::path& file) override { return systemFiles().exists(file); }

private:
    bool fails() {
        ++steps;
        return steps == failAt || steps == alsoAt;
    }
};

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(DocumentFixture, ASaveThatFailsAtAnyStepLeavesTheOldPairOrTheNewOne) {
    createNewDocument(ctx);
    // The previous pair: two channels. The new one: a third channel and another name.
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("old.dat")));
    session.working.slots[2] = session.working.slots[0];
    session.working.slots[2].channelNumber = 300;
    session.working.record.channelCount = 3;
    session.working.record.groupNames[4] = "NEWER";
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("new.dat")));
    const auto oldPair = std::make_pair(readBytes(documentPathOf("old.dat")), readBytes(documentPathOf("old.fre")));
    const auto newPair = std::make_pair(readBytes(documentPathOf("new.dat")), readBytes(documentPathOf("new.fre")));
    ASSERT_NE(oldPair, newPair);

    for (const bool previousPair : {true, false}) {
        int failAt = 1;
        for (bool faultInjected = true; faultInjected; ++failAt) {
            SCOPED_TRACE((previousPair ? "over the previous pair, step " : "a first save, step ") +
                         std::to_string(failAt));
            const fs::path folder = dir / ("run" + std::to_string(previousPair) + "-" + std::to_string(failAt));
            fs::create_directory(folder);
            const std::string path = (folder / "x.dat").string();
            if (previousPair) {
                fs::copy_file(documentPathOf("old.dat"), folder / "x.dat");
                fs::copy_file(documentPathOf("old.fre"), folder / "x.fre");
            }
            FailingFiles files;
            files.failAt = failAt;
            ctx.files = &files;
            prompt.clear();
            const FileOutcome outcome = writeDocumentFile(ctx, path);
            ctx.files = nullptr;
            faultInjected = files.steps >= failAt;
            // A fault in the tidying after the new pair is in place does not fail the save.
            if (!faultInjected) {
                EXPECT_TRUE(outcome) << outcome.reason;
            }
            if (!outcome) {
                EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kFileError});
            }

            const auto onDisk = std::make_pair(readBytes(folder / "x.dat"), readBytes(folder / "x.fre"));
            if (outcome) {
                EXPECT_EQ(onDisk, newPair);
            } else if (previousPair) {
                EXPECT_EQ(onDisk, oldPair);
            }
            if (!outcome && !previousPair) {
                EXPECT_TRUE(namesIn(folder).empty());
            } else {
                EXPECT_EQ(namesIn(folder), (std::set<std::string>{"x.dat", "x.fre"})) << "no file left behind";
                DocumentSession reader;
                DocumentContext readerCtx{reader, messages, versions, ctx.programFolder, ctx.today};
                EXPECT_TRUE(openDocumentFile(readerCtx, path));
            }
        }
        EXPECT_GT(failAt, 8) << "every write, flush and rename of the save was tried";
    }
}

// When even putting the previous files back fails, the user is told where they are.
TEST_F(DocumentFixture, PreviousFilesThatCannotBePutBackAreNamed) {
    createNewDocument(ctx);
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("x.dat")));
    const auto oldDoc = readBytes(documentPathOf("x.dat"));
    session.working.record.groupNames[4] = "NEWER";
    FailingFiles files;
    files.failAt = 9;   // the new channel file taking its name
    files.alsoAt = 10;  // the previous document file getting its name back
    ctx.files = &files;
    const FileOutcome outcome = writeDocumentFile(ctx, documentPathOf("x.dat"));
    EXPECT_FALSE(outcome);
    EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kPreviousFilesKept});
    EXPECT_EQ(prompt.texts.front().rfind("\"x.dat\"", 0), 0u) << prompt.texts.front();
    EXPECT_NE(outcome.reason.find(".x.dat.previous"), std::string::npos) << outcome.reason;
    EXPECT_EQ(readBytes(documentPathOf(".x.dat.previous")), oldDoc);
    EXPECT_TRUE(isDocumentModified(session));
}

}  // namespace
}  // namespace tovel
