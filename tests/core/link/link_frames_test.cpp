// Recognising replies: bytes from the radio are untrusted, so every malformed
// reply must come out as Unknown without reading outside it.
#include <gtest/gtest.h>

#include <functional>

#include "link/link_frames.h"

namespace tovel::link {
namespace {

// Builds a data frame of kBlockLength copies of fill for address, as the radio would answer a
// block read.
Bytes blockFrame(int address, uint8_t fill = 0x41) {
    const Bytes data(kBlockLength, fill);
    return buildDataFrame(address, data);
}

// reply builds fresh bytes on each call; readingPassword and blockAddress give the state that
// recogniseReply matches the reply against.
struct ReplyCase {
    const char* name;
    std::function<Bytes()> reply;
    bool readingPassword;
    int blockAddress;
    ReplyKind expected;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class RecogniseReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(RecogniseReplyTest, AcceptsOnlyWellFormedReplies) {
    const auto& c = GetParam();
    EXPECT_EQ(recogniseReply(c.reply(), c.readingPassword, c.blockAddress), c.expected);
}

// A data frame is 22 bytes: a letter, the address high byte then low byte, the length, 16 data
// bytes, the checksum at byte 20 and 0x06 at byte 21. Breaking any of these gives Unknown, and a
// 0xFF length must not be followed past the frame. A 0x3030 frame is the password reply only while
// the password is being read, and an ordinary block when 0x3030 is the block awaited.
const ReplyCase kReplyCases[] = {
    {"Ack", [] { return Bytes{0x06}; }, false, 0, ReplyKind::Ack},
    {"SendAgain", [] { return Bytes{0x0A}; }, false, 0, ReplyKind::SendAgain},
    {"HandshakeReply", [] { return Bytes{'Z', 'N', 0x06}; }, false, 0, ReplyKind::HandshakeReply},
    {"Identification", [] { Bytes b(16, 0); b[0] = 'P'; b[15] = 0x06; return b; }, false, 0,
     ReplyKind::Identification},
    {"IdentificationWithoutTerminator", [] { Bytes b(16, 0); b[0] = 'P'; return b; }, false, 0,
     ReplyKind::Unknown},
    {"Block", [] { return blockFrame(0x0120); }, false, 0x0120, ReplyKind::BlockReply},
    {"BlockOfAnotherAddress", [] { return blockFrame(0x0130); }, false, 0x0120, ReplyKind::Unknown},
    {"BlockChecksumOffByOne", [] { Bytes b = blockFrame(0x0120); ++b[20]; return b; }, false, 0x0120,
     ReplyKind::Unknown},
    {"BlockWrongTerminator", [] { Bytes b = blockFrame(0x0120); b[21] = 0x15; return b; }, false, 0x0120,
     ReplyKind::Unknown},
    {"BlockHugeLength", [] { Bytes b = blockFrame(0x0120); b[3] = 0xFF; return b; }, false, 0x0120,
     ReplyKind::Unknown},
    {"BlockZeroLength", [] { Bytes b = blockFrame(0x0120); b[3] = 0; return b; }, false, 0x0120, ReplyKind::Unknown},
    {"BlockCut", [] { Bytes b = blockFrame(0x0120); b.resize(10); return b; }, false, 0x0120, ReplyKind::Unknown},
    {"BlockTooLong", [] { Bytes b = blockFrame(0x0120); b.push_back(0x06); return b; }, false, 0x0120,
     ReplyKind::Unknown},
    {"Empty", [] { return Bytes{}; }, true, 0, ReplyKind::Unknown},
    {"Password", [] { return blockFrame(0x3030); }, true, 0, ReplyKind::PasswordReply},
    {"PasswordOnlyWhileReadingIt", [] { return blockFrame(0x3030); }, false, 0, ReplyKind::Unknown},
    {"InfoBlockAt3030", [] { return blockFrame(0x3030); }, false, 0x3030, ReplyKind::BlockReply},
    {"PasswordNeedsW", [] { Bytes b = blockFrame(0x3030); b[0] = 'X'; return b; }, true, 0, ReplyKind::Unknown},
};

INSTANTIATE_TEST_SUITE_P(Link, RecogniseReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkFrames, FramesCarryAddressLengthAndChecksum) {
    // A read request is 'R', the address with its high byte first, and the block length 0x10.
    EXPECT_EQ(readFrame(0x2BF0), (Bytes{'R', 0x2B, 0xF0, 0x10}));
    // The flag is sent inverted: false gives 0xFF and true gives 0x00.
    EXPECT_EQ(writeEnableFrame(false), (Bytes{0x03, 0xFF, 0x06}));
    EXPECT_EQ(writeEnableFrame(true), (Bytes{0x03, 0x00, 0x06}));
    const Bytes data(16, 0xFF);
    const Bytes frame = buildDataFrame(0x0010, data);
    ASSERT_EQ(frame.size(), 22u);
    // 0x00 + 0x10 + 0x10 + 16 * 0xFF = 0x1010, low byte 0x10.
    EXPECT_EQ(frame[20], 0x10);
    // 0x06 ends the frame, after the checksum.
    EXPECT_EQ(frame[21], 0x06);
}

// The password sits in data bytes 12 to 15 of the 0x3030 block, that is 0x303C to 0x303F, padded
// with 0xFF. It is cut at the first 0xFF or NUL and trimmed of blanks, and a reply too short to
// hold it yields an empty string.
TEST(LinkFrames, PasswordIsTakenUpToTheFirstEndByte) {
    auto reply = [](std::string password) {
        Bytes data(16, 0x30);
        for (std::size_t i = 0; i < 4; ++i) data[12 + i] = i < password.size() ? password[i] : 0xFF;
        return buildDataFrame(0x3030, data);
    };
    EXPECT_EQ(passwordOf(reply("1234")), "1234");
    EXPECT_EQ(passwordOf(reply("12")), "12");
    EXPECT_EQ(passwordOf(reply(std::string("1\0" "34", 4))), "1");
    EXPECT_EQ(passwordOf(reply(" 7 ")), "7");
    EXPECT_EQ(passwordOf(reply("")), "");
    EXPECT_EQ(passwordOf(Bytes{'W', 0x30}), "");
}

TEST(LinkFrames, IdentificationModelStopsAtPaddingAndBlanks) {
    // Byte 0 is 'P', bytes 1 to 7 the model, byte 8 the band, bytes 9 to 12 the version, bytes 13
    // and 14 extra bytes, and byte 15 the 0x06 terminator; the model stops at the blank.
    Bytes reply{'P', 'K', 'O', 'R', 'V', 'E', ' ', 0x00, 0x01, 'V', '1', '0', '2', 0xAA, 0xBB, 0x06};
    const auto ident = parseIdentification(reply);
    EXPECT_EQ(ident.model, "KORVE");
    EXPECT_EQ(ident.band, 1);
    EXPECT_EQ(ident.version, "V102");
    // A two-byte reply yields an empty model.
    EXPECT_EQ(parseIdentification(Bytes{'P', 0x06}).model, "");
}

TEST(LinkFrames, HexTextShowsUpperCasePairsWithSingleBlanks) {
    EXPECT_EQ(hexText(Bytes{0x03, 0xFF, 0x06, 0x0A}), "03 FF 06 0A");
    EXPECT_EQ(hexText(Bytes{}), "");
}

}  // namespace
}  // namespace tovel::link
