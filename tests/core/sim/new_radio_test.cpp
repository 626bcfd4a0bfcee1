// A new simulator radio: its memory decodes into the document it was made
// from (the installed template when there is one), and its information block
// reads as a sold radio without a password.
#include <gtest/gtest.h>

#include <filesystem>


#include "document/document_files.h"
#include "link/image_codec.h"
#include "link/link_frames.h"
#include "link/radio_info_codec.h"
#include "support/temp_folder.h"
#include "sim/new_radio.h"
#include "support/scripted_prompt.h"

namespace tovel::sim {
namespace {

namespace fs = std::filesystem;

constexpr CivilDate kMade{2025, 3, 7};

class NewRadioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.path();
    }

    // The document a program folder gives, made the way the program makes it.
    DocumentSession newDocument(const fs::path& folder) {
        DocumentSession session;
        DocumentContext ctx{session, messages, versions, folder, [] { return kMade; }};
        createNewDocument(ctx);
        return session;
    }
    static DocumentSession decoded(const RadioState& state) {
        DocumentSession session;
        decodeImage(state.image, session);
        return session;
    }
    static void expectSameChannels(const Document& a, const Document& b) {
        ASSERT_EQ(a.record.channelCount, b.record.channelCount);
        for (int i = 0; i < a.record.channelCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a.slots[i].channelNumber, b.slots[i].channelNumber);
            EXPECT_EQ(a.slots[i].rxFrequency, b.slots[i].rxFrequency);
            EXPECT_EQ(a.slots[i].rxTone, b.slots[i].rxTone);
        }
    }

    testing::TempFolder folder;
    fs::path dir;
    testing::ScriptedPrompt prompt;
    Messenger messages{prompt, {}};
    VersionRules versions = VersionRules::ownOnly();
};

TEST_F(NewRadioTest, WithoutTemplatesTheMemoryHoldsTheDefaultDocument) {
    const RadioState state = newRadioState(dir, kMade);
    const DocumentSession expected = newDocument(dir);
    const DocumentSession got = decoded(state);
    EXPECT_GT(got.working.record.channelCount, 0);
    expectSameChannels(got.working, expected.working);
    EXPECT_EQ(got.working.record.groupNames, expected.working.record.groupNames);
}

TEST_F(NewRadioTest, AnInstalledTemplateGivesItsChannelPlans) {
    // A template whose first group has its own name and whose channel 1 sits elsewhere.
    DocumentSession plan = newDocument(dir);
    plan.working.record.groupNames[0] = FixedText<6>("PLAN-A");
    plan.working.slots[0].rxFrequency = FixedText<8>("02712500");
    DocumentContext ctx{plan, messages, versions, dir, [] { return kMade; }};
    fs::create_directories(dir / "Init");
    ASSERT_TRUE(writeDocumentFile(ctx, (dir / "Init" / "KORVE_1_NEW.dat").string()));

    const DocumentSession got = decoded(newRadioState(dir, kMade));
    EXPECT_EQ(got.working.record.groupNames[0], FixedText<6>("PLAN-A"));
    expectSameChannels(got.working, newDocument(dir).working);
    EXPECT_EQ(got.working.slots[0].rxFrequency, FixedText<8>("02712500"));
}

TEST_F(NewRadioTest, TheInformationBlockReadsAsASoldRadioWithoutPassword) {
    const RadioState state = newRadioState(dir, kMade);
    RadioInfoRecord info;
    DecodeRadioInfo(state.info, info);
    EXPECT_EQ(serialNumberFor(kMade), "TV25030717");
    EXPECT_EQ(info.serialNumber.trimmed(), "TV25030717");
    EXPECT_EQ(info.manufactureDate.trimmed(), "2025-03-07");
    EXPECT_EQ(info.saleDate.trimmed(), "2025-03-07");
    EXPECT_EQ(info.repairDate.trimmed(), "") << "never repaired";
    EXPECT_FALSE(info.dealerCode.trimmed().empty());
    EXPECT_FALSE(info.salesAreaCode.empty());

    // What the link reads as the password: data bytes 12..15 of block 0x3030.
    const auto block = std::span<const uint8_t>(state.info.bytes).subspan(0x30, 16);
    EXPECT_EQ(link::passwordOf(link::buildDataFrame(link::kPasswordAddress, block)), "");
}

}  // namespace
}  // namespace tovel::sim
