// The emulated radio on its own: framing of bytes that come in pieces or with
// noise, what it answers in and out of programming mode, and its cable echo.
#include <gtest/gtest.h>

#include "support/link_rig.h"

namespace tovel::testing {
namespace {

using link::Bytes;

// Reply parts are concatenated in order, so a test sees the same bytes however faults split the
// reply.
Bytes joined(const sim::LineOutput& out) {
    Bytes all;
    for (const auto& part : out.reply) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every test starts with a new radio that holds pattern data in its memory image and information
// block, outside programming mode.
class EmulatedRadioTest : public ::testing::Test {
protected:
    // Echo is off so that send returns reply bytes only; the echo test turns it back on.
    EmulatedRadioTest() : radio({}, patternImage(5), patternInfo(6)) { radio.setEchoing(false); }

    Bytes send(const Bytes& bytes) { return joined(radio.receive(bytes)); }
    // ASSERT inside a void helper returns only from the helper, so callers go on even if entering
    // programming mode failed.
    void enterProgramming(bool enableWrites = false) {
        ASSERT_EQ(send(link::handshakeFrame()), (Bytes{'Z', 'N', 0x06}));
        if (enableWrites) {
            ASSERT_EQ(send(link::writeEnableFrame(false)), Bytes{0x06});
        }
    }
    // This copies the 16 image bytes at address without a bounds check, so address + 16 must lie
    // inside the image.
    Bytes blockOf(int address) {
        return Bytes(radio.image().bytes.begin() + address, radio.image().bytes.begin() + address + 16);
    }

    sim::EmulatedRadio radio;
};

// After the end frame the radio leaves programming mode, so reads go unanswered again.
TEST_F(EmulatedRadioTest, AnswersNothingButTheHandshakeOutsideProgrammingMode) {
    EXPECT_TRUE(send(link::identifyFrame()).empty());
    EXPECT_TRUE(send(link::readFrame(0)).empty());
    enterProgramming();
    EXPECT_EQ(send(link::endFrame()), Bytes{0x06});
    EXPECT_TRUE(send(link::readFrame(0)).empty());
}

// Noise bytes and the stray 'P','X' before "PROGRAM" are skipped, and frames split over calls are
// joined. Only the handshake and the block read are counted as frames.
TEST_F(EmulatedRadioTest, FramesBytesThatComeInPiecesOrBehindNoise) {
    EXPECT_TRUE(send({0x99, 'P', 'X', 'P', 'R', 'O'}).empty());
    EXPECT_EQ(send({'G', 'R', 'A', 'M'}), (Bytes{'Z', 'N', 0x06}));
    EXPECT_TRUE(send({'R', 0x01}).empty());
    EXPECT_EQ(send({0x00, 0x10}), link::buildDataFrame(0x0100, blockOf(0x0100)));
    EXPECT_EQ(radio.frameCount(), 2);
}

TEST_F(EmulatedRadioTest, IdentifiesItself) {
    // The reply is 'P', the model name padded with zeros to 7 bytes, the band code byte, the
    // 4-character version, the extra bytes, and then 0x06.
    radio.identity() = {.modelName = "KORVE", .bandCode = 1, .version = "V102", .extra = {0x01, 0x02}};
    enterProgramming();
    EXPECT_EQ(send(link::identifyFrame()),
              (Bytes{'P', 'K', 'O', 'R', 'V', 'E', 0, 0, 1, 'V', '1', '0', '2', 0x01, 0x02, 0x06}));
}

// The last image block is 0x2BF0, just below 0x2C00 (11264). The information block answers at
// 0x30F0 with its bytes from 0xF0 on. The addresses tried past these, or off them, get no reply.
TEST_F(EmulatedRadioTest, ReadsTheImageAndTheInformationBlockOnly) {
    enterProgramming();
    EXPECT_EQ(send(link::readFrame(0x2BF0)), link::buildDataFrame(0x2BF0, blockOf(0x2BF0)));
    const Bytes info(radio.info().bytes.begin() + 0xF0, radio.info().bytes.end());
    EXPECT_EQ(send(link::readFrame(0x30F0)), link::buildDataFrame(0x30F0, info));
    EXPECT_TRUE(send(link::readFrame(0x2C00)).empty());
    EXPECT_TRUE(send(link::readFrame(0x30F8)).empty());
    EXPECT_TRUE(send(link::readFrame(0xFFF0)).empty());
}

// A write before the write enable is silently ignored. A frame with a wrong sum is answered with
// 0x0A and not stored, and only the intact frame is stored and acknowledged with 0x06.
TEST_F(EmulatedRadioTest, StoresAWriteOnlyAfterWriteEnableAndWithTheRightSum) {
    const Bytes data(16, 0x5A);
    Bytes frame = link::buildDataFrame(0x0200, data);
    enterProgramming();
    EXPECT_TRUE(send(frame).empty()) << "writes need the write enable";
    EXPECT_EQ(send(link::writeEnableFrame(true)), Bytes{0x06});
    EXPECT_EQ(radio.writeEnableMode(), 0x00);
    Bytes bad = frame;
    // Raising byte 20 by one breaks the frame's sum, the same byte the checksum fault changes.
    ++bad[20];
    EXPECT_EQ(send(bad), Bytes{0x0A});
    EXPECT_NE(blockOf(0x0200), data);
    EXPECT_EQ(send(frame), Bytes{0x06});
    EXPECT_EQ(blockOf(0x0200), data);
    // Writes into the information block range get no reply at all.
    EXPECT_TRUE(send(link::buildDataFrame(0x3000, data)).empty()) << "the information block is read-only";
}

// The echo is kept apart from the reply: it holds exactly the bytes sent, while the reply still
// follows.
TEST_F(EmulatedRadioTest, AnEchoingCableReturnsEveryByteSent) {
    radio.setEchoing(true);
    const Bytes handshake = link::handshakeFrame();
    const auto out = radio.receive(handshake);
    EXPECT_EQ(out.echo, handshake);
    EXPECT_EQ(joined(out), (Bytes{'Z', 'N', 0x06}));
}

// Fault keys are frame numbers, counted from 1, or block numbers, which are the address divided by
// 16: 0x20 is block 2 and 0x30 is block 3. The map values are how many times the fault fires, so
// each fault here hits once and the repeat comes out clean.
TEST_F(EmulatedRadioTest, InjectedFaultsShapeTheReply) {
    radio.faults().garbageBeforeReply[1] = {0xEE};
    radio.faults().splitReplyToFrames = {1};
    const auto out = radio.receive(link::handshakeFrame());
    ASSERT_EQ(out.reply.size(), 2u);
    EXPECT_EQ(joined(out), (Bytes{0xEE, 'Z', 'N', 0x06}));

    radio.faults().badChecksumOnBlock = {{2, 1}};
    Bytes first = send(link::readFrame(0x20));
    // Only the checksum byte of the first read is off by one; the repeated read is correct.
    EXPECT_EQ(first[20], static_cast<uint8_t>(link::buildDataFrame(0x20, blockOf(0x20))[20] + 1));
    EXPECT_EQ(send(link::readFrame(0x20)), link::buildDataFrame(0x20, blockOf(0x20)));

    // A dropped write is acknowledged like any other, and only the next one is stored.
    ASSERT_EQ(send(link::writeEnableFrame(false)), Bytes{0x06});
    // Block 3 is address 0x30; a count of 1 drops just the first write to it.
    radio.faults().dropWriteOfBlock = {{3, 1}};
    const Bytes before = blockOf(0x30);
    const Bytes data(16, 0xA5);
    EXPECT_EQ(send(link::buildDataFrame(0x30, data)), Bytes{0x06});
    EXPECT_EQ(blockOf(0x30), before);
    EXPECT_EQ(send(link::buildDataFrame(0x30, data)), Bytes{0x06});
    EXPECT_EQ(blockOf(0x30), data);
}

}  // namespace
}  // namespace tovel::testing
