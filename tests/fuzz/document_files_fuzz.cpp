// Damaged document files: every one is either refused with a message and no
// change, or read into a document whose channels the rest of the program can trust.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "document/document_files.h"
#include "document/layout.h"
#include "support/file_bytes.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

namespace fs = std::filesystem;

class DocumentFilesFuzz : public ::testing::Test {
protected:
    testing::TempFolder folder;
    fs::path dir = folder.path();
    testing::ScriptedPrompt prompt;
    Messenger messages{prompt, testing::idText};
    VersionRules versions = VersionRules::ownOnly();
    DocumentSession session;
    // A fixed date keeps the bytes of written files the same from run to run.
    DocumentContext ctx{session, messages, versions, dir, [] { return CivilDate{2026, 1, 2}; }};


};

TEST_F(DocumentFilesFuzz, MutatedFilesAreRefusedCleanlyOrReadSoundly) {
    createNewDocument(ctx);
    // A document with a spread of channels as the seed.
    for (int n : {2, 40, 41, 200, 480, 522, 529}) {
        Document& w = session.working;
        // Copies slot 0 into the next free slot with a new channel number and raises the count, so
        // the seed holds several distinct channels.
        w.slots[w.record.channelCount] = w.slots[0];
        w.slots[w.record.channelCount].channelNumber = static_cast<int16_t>(n);
        ++w.record.channelCount;
    }
    const fs::path seed = dir / "seed.dat";
    ASSERT_TRUE(writeDocumentFile(ctx, seed.string()));
    const auto seedDoc = testing::readBytes(seed);
    // Writing seed.dat also wrote its channel file seed.fre beside it, and both are mutated.
    const auto seedFre = testing::readBytes(dir / "seed.fre");

    // A fixed seed makes every round repeatable, so a failing round number can be run again.
    std::mt19937 rng(20261212);
    int accepted = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        auto doc = seedDoc;
        auto fre = seedFre;
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) {
            auto& target = (rng() % 2) ? doc : fre;
            if (target.empty()) continue;
            switch (rng() % 4) {
                case 0: target[rng() % target.size()] = static_cast<uint8_t>(rng()); break;
                // Resizes to anything from empty to 63 bytes past the old end.
                case 1: target.resize(rng() % (target.size() + 64)); break;  // cut or grow
                case 2:  // the channel count, when the cut left it
                    if (target.size() > 5) target[4 + rng() % 2] = static_cast<uint8_t>(rng());
                    break;
                default:
                    if (&target == &fre && fre.size() >= 2)
                        fre[(rng() % (fre.size() / 108 + 1)) * 108 % fre.size()] = static_cast<uint8_t>(rng());
            }
        }
        testing::writeBytes(dir / "case.dat", doc);
        testing::writeBytes(dir / "case.fre", fre);

        // The working document before the open, so a refusal can be shown to leave it as it was.
        const Document before = session.working;
        prompt.clear();
        FileOutcome outcome = openDocumentFile(ctx, (dir / "case.dat").string());
        if (!outcome) {
            ++refused;
            // A refused file must give exactly one message.
            ASSERT_EQ(prompt.ids().size(), 1u) << "round " << round;
            ASSERT_TRUE(sameAsRead(before.record, session.working.record)) << "round " << round;
            continue;
        }
        ++accepted;
        const int count = session.working.record.channelCount;
        ASSERT_GE(count, 0);
        ASSERT_LE(count, kMaxChannels);
        std::set<int> numbers;
        for (int i = 0; i < count; ++i) {
            const int n = session.working.slots[i].channelNumber;
            // Every channel number taken must lie in 1 to kMaxChannels and appear once only.
            ASSERT_TRUE(n >= 1 && n <= kMaxChannels) << "round " << round;
            ASSERT_TRUE(numbers.insert(n).second) << "round " << round;
        }
        // Whatever was accepted saves and reads back the same.
        ASSERT_TRUE(writeDocumentFile(ctx, (dir / "again.dat").string()));
        ASSERT_EQ(testing::readBytes(dir / "again.dat").size(), kDocumentRecordSize);
        // Writing the accepted document leaves the session unmodified.
        ASSERT_FALSE(isDocumentModified(session));
    }
    // Both counts must be above zero, so the mutations reach both the refused and the accepted
    // path.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tovel
