// The simulator's fault and identity options: good values land in the radio's
// settings, bad ones are refused with a reason and change nothing.
#include <gtest/gtest.h>

#include "sim/fault_options.h"

namespace tovel::sim {
namespace {

using AddOption = std::string (*)(RadioFaults&, std::string_view);

// Options return "" on success. Frame numbers accept decimal or 0x hex, so "0x10" becomes 16. A
// BLOCK:COUNT value adds to an earlier one: 0x12 once plus 0x12:2 gives 3. Garbage for the same
// frame is appended, and hex digits may be either case.
TEST(FaultOptions, GoodValuesLandInTheFaults) {
    RadioFaults f;
    EXPECT_EQ(addDeafFrame(f, "3"), "");
    EXPECT_EQ(addDeafFrame(f, "0x10"), "");
    EXPECT_EQ(addBadChecksum(f, "0x12"), "");
    EXPECT_EQ(addBadChecksum(f, "0x12:2"), "") << "repeats add up";
    // Block 0x300 is address 0x3000 divided by 16.
    EXPECT_EQ(addBadChecksum(f, "0x300"), "") << "the information block starts at block 0x300";
    EXPECT_EQ(addSendAgain(f, "703:4"), "");
    EXPECT_EQ(addDropWrite(f, "0x30"), "");
    EXPECT_EQ(addGarbage(f, "2:FF00a5"), "");
    EXPECT_EQ(addGarbage(f, "2:EE"), "");
    EXPECT_EQ(addSplitReply(f, "5"), "");

    EXPECT_EQ(f.deafToFrames, (std::set<int>{3, 16}));
    EXPECT_EQ(f.badChecksumOnBlock, (std::map<int, int>{{0x12, 3}, {0x300, 1}}));
    EXPECT_EQ(f.sendAgainOnBlock, (std::map<int, int>{{703, 4}}));
    EXPECT_EQ(f.dropWriteOfBlock, (std::map<int, int>{{0x30, 1}}));
    EXPECT_EQ(f.garbageBeforeReply.at(2), (link::Bytes{0xFF, 0x00, 0xA5, 0xEE}));
    EXPECT_EQ(f.splitReplyToFrames, std::set<int>{5});
}

// Each case runs on new faults. The error text must contain the reason, and no fault container may
// gain an entry. Frames count from 1, so "0" is refused. 0x310 is 784, one past the accepted 783.
TEST(FaultOptions, BadValuesAreRefusedAndChangeNothing) {
    const struct {
        AddOption add;
        const char* value;
        const char* reason;
    } cases[] = {
        {addDeafFrame, "", "not a frame number"},
        {addDeafFrame, "0", "not a frame number"},
        {addDeafFrame, "-1", "not a frame number"},
        {addDeafFrame, "3x", "not a frame number"},
        {addBadChecksum, "0x310", "block number 0..783"},
        {addBadChecksum, "12:", "count of 1 or more"},
        {addBadChecksum, "12:0", "count of 1 or more"},
        {addSendAgain, ":3", "block number"},
        {addDropWrite, "0x310:1", "block number"},
        {addGarbage, "3", "FRAME:HEXBYTES"},
        {addGarbage, "0:FF", "FRAME:HEXBYTES"},
        {addGarbage, "3:F", "two hexadecimal digits"},
        {addGarbage, "3:GG", "two hexadecimal digits"},
        {addGarbage, "3:", "no bytes"},
        {addSplitReply, "x", "not a frame number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RadioFaults f;
        // The option under test is called through the AddOption pointer, so one loop covers all
        // the adders.
        const std::string error = c.add(f, c.value);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(f.deafToFrames.empty() && f.badChecksumOnBlock.empty() && f.sendAgainOnBlock.empty() && f.dropWriteOfBlock.empty() &&
                    f.garbageBeforeReply.empty() && f.splitReplyToFrames.empty());
    }
}

// The offset needs a 0x prefix ("F0:41" is refused). Bytes may be split by spaces or commas, so
// "D5C5 C8FD,00" writes D5 C5 C8 FD 00 at 0xF0..0xF4 and leaves 0xF5 alone. "0xFE:4142" fills the
// last two bytes exactly, while "0xFF:4142" would need one more.
TEST(FaultOptions, InfoBytesGoIntoTheBlockOnlyWhenTheyFit) {
    InfoBlock info;
    info.bytes.fill(0xFF);
    EXPECT_EQ(setInfoBytes(info, "0xF0:D5C5 C8FD,00"), "");
    EXPECT_EQ(setInfoBytes(info, "0xFE:4142"), "") << "up to the block's last byte";
    EXPECT_EQ(info[0xEF], 0xFF);
    EXPECT_EQ(info[0xF0], 0xD5);
    EXPECT_EQ(info[0xF3], 0xFD);
    EXPECT_EQ(info[0xF4], 0x00);
    EXPECT_EQ(info[0xF5], 0xFF);
    EXPECT_EQ(info[0xFF], 0x42);

    const InfoBlock before = info;
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"0x100:41", "OFFSET 0..0xFF"},
        {"F0:41", "OFFSET:HEXBYTES"},
        {"16", "OFFSET:HEXBYTES"},
        {"0xFF:4142", "run past the end"},
        {"0:4", "two hexadecimal digits"},
        {"0:", "two hexadecimal digits"},
    };
    for (const auto& c : cases) {
        const std::string error = setInfoBytes(info, c.value);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.value << ": " << error;
    }
    // None of the refused values wrote a single byte, not even the part that would have fit.
    EXPECT_EQ(info, before);
}

// Model names of 7 characters pass, while 8 characters or an empty name are refused. Band codes
// must fit a byte, so 256 fails, and "V10" is refused where "V103" passes. For passwords, an empty
// one and "a1 Z" pass; "12345" and a string holding 0xFF are refused.
TEST(FaultOptions, IdentityAndPasswordFitTheirBytes) {
    RadioIdentity id;
    EXPECT_EQ(setModelName(id, "OTHER12"), "");
    EXPECT_EQ(setBand(id, "0x11"), "");
    EXPECT_EQ(setVersion(id, "V103"), "");
    EXPECT_EQ(id.modelName, "OTHER12");
    EXPECT_EQ(id.bandCode, 0x11);
    EXPECT_EQ(id.version, "V103");

    EXPECT_NE(setModelName(id, "TOOLONG8"), "");
    EXPECT_NE(setModelName(id, ""), "");
    EXPECT_NE(setBand(id, "256"), "");
    EXPECT_NE(setVersion(id, "V10"), "");
    // The refused model names left the earlier accepted name in place.
    EXPECT_EQ(id.modelName, "OTHER12") << "a refused value changes nothing";

    EXPECT_EQ(checkPassword(""), "");
    EXPECT_EQ(checkPassword("a1 Z"), "");
    EXPECT_NE(checkPassword("12345"), "");
    EXPECT_NE(checkPassword(std::string("1\xFF", 2)), "");
}

}  // namespace
}  // namespace tovel::sim
