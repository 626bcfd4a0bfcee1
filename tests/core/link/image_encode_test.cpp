// Encoding documents, checked byte by byte at addresses taken from the memory map,
// and encode -> decode -> encode round trips.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "image_test_bytes.h"
#include "link/image_codec.h"

namespace tovel {
namespace {

// Returns the bytes from `from` to `to` inclusive, as ints so they compare with literal lists.
std::vector<int> Bytes(const MemoryImage& image, int from, int to) {  // [from, to]
    std::vector<int> out;
    for (int a = from; a <= to; ++a) out.push_back(image[a]);
    return out;
}
std::vector<int> repeat(int value, int count) { return std::vector<int>(static_cast<std::size_t>(count), value); }
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sets only number, receive text, scan skip and rogerBeepEntry 1; every other field keeps its
// ChannelRecord default.
ChannelRecord Channel(int number, const char* rx, int scanSkip = 0) {
    ChannelRecord ch;
    ch.channelNumber = static_cast<int16_t>(number);
    ch.rxFrequency = rx;
    ch.scanSkip = static_cast<int16_t>(scanSkip);
    ch.rogerBeepEntry = 1;
    return ch;
}

// Each test starts from an image filled with 0xAB, so bytes the encoder leaves alone can be told
// from those it writes.
class ImageEncode : public ::testing::Test {
protected:
    void SetUp() override { image_bytes::fillBytes(image, 0x0000, 0x2BFF, 0xAB); }  // left by the last read
    // Writes the channels into table positions 0 onward and sets the count to how many were given.
    void setChannels(std::initializer_list<ChannelRecord> channels) {
        int i = 0;
        for (const auto& ch : channels) session.working.slots[i++] = ch;
        session.working.record.channelCount = static_cast<int16_t>(i);
    }
    MemoryImage image;
    DocumentSession session;
};

// Channels come out of order, some with bad entries. Channel 1 is marked empty but has a valid
// frequency, so it is written and unmarked. Channels 40 (all F) and 522 (empty) stay unwritten and
// are marked empty, 41 (garbled) stays unwritten but keeps its flag, and 600 has no slot.
TEST_F(ImageEncode, ChannelsGoToTheirSlotsWithPresenceAndScanBits) {
    ChannelRecord wronglyEmpty = Channel(1, "02561500");
    wronglyEmpty.isEmpty = 1;
    setChannels({Channel(529, "02764500"), wronglyEmpty, Channel(30, "02565000", 1),
                 Channel(521, "02760500"), Channel(40, "FFFFFFFF"), Channel(41, "27A15000"),
                 Channel(520, "02760000"), Channel(522, ""), Channel(600, "02761500")});
    Document expectedDoc = session.working;

    encodeImage(session, image);

    // Presence: 1 (bit 0), 30 (bit 29), 520 (bit 519). Scan: 1, 520, 529 (bit 527).
    std::vector<int> presence = repeat(0, 66);
    // Channel 31 gets no bit because it is not among the given channels; 521 and 529 need none.
    presence[0] = 0x01;
    presence[3] = 0x20;
    presence[64] = 0x80;
    EXPECT_EQ(Bytes(image, 0x2810, 0x2851), presence);
    std::vector<int> scan = repeat(0, 67);
    scan[0] = 0x01;
    // Channel 30 has no scan bit because it is skipped; 529 sets bit 527 in byte 65.
    scan[64] = 0x80;
    scan[65] = 0x80;
    EXPECT_EQ(Bytes(image, 0x2860, 0x28A2), scan);

    // The slot starts with the frequency as little-endian 5 kHz steps: 0x1403 is 5123, and 5123
    // times 0.005 is 25.615 MHz.
    const std::vector<int> slot1 = {0x03, 0x14, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(Bytes(image, 0x0010, 0x001F), slot1);
    EXPECT_EQ(Bytes(image, 0x01E0, 0x01E1), (std::vector<int>{0x0A, 0x14}));  // 30: 5130 steps
    EXPECT_EQ(Bytes(image, 0x22A0, 0x22A1), (std::vector<int>{0x90, 0x15}));  // 520
    EXPECT_EQ(Bytes(image, 0x22B0, 0x22B1), (std::vector<int>{0x91, 0x15}));  // 521
    EXPECT_EQ(Bytes(image, 0x2330, 0x2331), (std::vector<int>{0x99, 0x15}));  // 529
    // Empty, garbled and unused slots stay 0xFF: 40, 41, 522, slot 0 and slot 31 of page 0.
    for (int address : {0x02A0, 0x02B0, 0x22C0, 0x0000, 0x01F0})
        EXPECT_EQ(Bytes(image, address, address + 15), repeat(0xFF, 16)) << std::hex << address;

    // The document changes only in isEmpty and modelInfo.
    expectedDoc.slots[1].isEmpty = 0;
    // The table keeps its given order, because encoding does not sort the channels.
    expectedDoc.slots[4].isEmpty = 1;
    expectedDoc.slots[7].isEmpty = 1;
    expectedDoc.record.modelInfo = {FixedText<7>("KORVE"), 1};
    EXPECT_EQ(session.working.record, expectedDoc.record);
    EXPECT_EQ(session.working.slots, expectedDoc.slots);
}

// Gaps in the map keep their 0xAB, while unused bytes inside blocks the encoder writes are set to
// 0xFF.
TEST_F(ImageEncode, BytesTheEncoderDoesNotOwnKeepTheLastRead) {
    encodeImage(session, image);
    const std::pair<int, int> unused[] = {{0x2400, 0x280F}, {0x2852, 0x285F}, {0x28A3, 0x28AF},
                                          {0x28BA, 0x28D3}, {0x28DD, 0x28FF}};
    for (auto [from, to] : unused)
        EXPECT_EQ(Bytes(image, from, to), repeat(0xAB, to - from + 1)) << std::hex << from;
    const std::pair<int, int> filled[] = {{0x2906, 0x2907}, {0x2922, 0x2927}, {0x2942, 0x299F},
                                          {0x29EC, 0x2A0F}, {0x2B78, 0x2B7F}, {0x2B82, 0x2BFF}};
    for (auto [from, to] : filled)
        EXPECT_EQ(Bytes(image, from, to), repeat(0xFF, to - from + 1)) << std::hex << from;
}

// Sets every record field with an image address to a value that can be checked at its bytes.
TEST_F(ImageEncode, RecordSettingsGoToTheirBytes) {
    DocumentRecord& rec = session.working.record;
    OptFeatures& opt = rec.optFeatures;
    opt.displayMode = 2;
    opt.timeoutTimerSeconds = 20;
    opt.scanMode = 1;
    opt.scanResumeIndex = 3;
    opt.keyBeep = 1;
    opt.commonDataEnabled = 1;
    opt.tuningStepIndex = 5;
    opt.echo = 1;
    opt.echoLock = 0;
    rec.rogerBeepFunction = 1;
    opt.modeGroupChannel = {3, 0, 0, 7, 9, 1};
    opt.emergencyChannels[0] = {1, 0};
    opt.emergencyChannels[12] = {0, 40};
    opt.emergencyModes[0] = {1, 0};
    opt.emergencyModes[12] = {0, 1};
    ChannelRecord& common = opt.commonChannel;
    common.modulation = 1;
    common.fmPowerLevel = 2;
    common.rxTone = 52;   // DCS normal number 1
    common.txTone = 264;  // DCS inverted number 106
    common.busyLockout = 1;
    common.rogerBeepEntry = 3;
    common.squelchMode = 2;  // never written
    common.repeaterOffset = 1;
    rec.embeddedMessages = {FixedText<16>("HI"), FixedText<16>("ABCDEFGHIJKLMNOP"), nulBlank<16>(),
                            FixedText<16>("  lead")};
    rec.modelInfo = {FixedText<7>("XYZ"), 9};  // refreshed from the session
    rec.groupNames[0] = "PL";
    rec.groupNames[3] = nulBlank<6>();
    rec.groupNames[12] = "ABCDEF";
    rec.groupValid = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    rec.rogerBeepPatterns[0] = {};
    RogerBeepPattern& eight = rec.rogerBeepPatterns[7];
    eight = {};
    eight.steps[0] = {210, 10};
    eight.steps[13] = {300, 4};  // beyond a byte: the largest byte value
    eight.repeatCount = 1;

    encodeImage(session, image);

    // A timeout of 20 s is written as one 15-second unit.
    EXPECT_EQ(Bytes(image, 0x28B0, 0x28B9), (std::vector<int>{2, 1, 1, 3, 1, 1, 5, 1, 0, 1}));
    // Tone 52 is written 0x02, 0x01 and tone 264 is written 0x03, 0x6A; fmPowerLevel 2 sets 0x80
    // in the second byte, where decoding read 0x40 as 1.
    EXPECT_EQ(Bytes(image, 0x28D4, 0x28DC), (std::vector<int>{0x01, 0x80, 0x02, 0x01, 0x03, 0x6A, 0x40, 0x03, 0x40}));
    // Mode index 1 and index 3 are written one lower (0 as 0xFF, 7 as 0x06), index 0, 2 and 4 as
    // given, and 1 in the last byte as 0x00.
    EXPECT_EQ(Bytes(image, 0x2900, 0x2905), (std::vector<int>{0x03, 0xFF, 0x00, 0x06, 0x09, 0x00}));
    // Emergency positions are written one lower, so 1 becomes 0x00 and 40 becomes 0x27, and 0 is
    // written as 0xFF.
    EXPECT_EQ(image[0x2908], 0x00);
    EXPECT_EQ(image[0x2915], 0xFF);
    EXPECT_EQ(image[0x2914], 0xFF);
    EXPECT_EQ(image[0x2921], 0x27);
    EXPECT_EQ(image[0x2928], 0x01);
    EXPECT_EQ(image[0x2935], 0x00);
    EXPECT_EQ(image[0x2941], 0x01);

    // Messages are padded with NUL bytes; leading blanks stay, and a NUL-blank message is all
    // zero.
    EXPECT_EQ(Bytes(image, 0x29A0, 0x29AF), concat({'H', 'I'}, repeat(0, 14)));
    EXPECT_EQ(Bytes(image, 0x29B0, 0x29BF),
              (std::vector<int>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'}));
    EXPECT_EQ(Bytes(image, 0x29C0, 0x29CF), repeat(0, 16));
    EXPECT_EQ(Bytes(image, 0x29D0, 0x29DF), concat({' ', ' ', 'l', 'e', 'a', 'd'}, repeat(0, 10)));
    // Model info comes from the session rather than the record's XYZ and 9, and V102 follows in
    // the next four bytes.
    EXPECT_EQ(Bytes(image, 0x29E0, 0x29EB), (std::vector<int>{'K', 'O', 'R', 'V', 'E', 0, 0, 1, 'V', '1', '0', '2'}));

    // Names are padded with blanks to six bytes and followed by two 0xFF; a NUL-blank name is
    // written as six blanks.
    EXPECT_EQ(Bytes(image, 0x2B10, 0x2B17), (std::vector<int>{'P', 'L', ' ', ' ', ' ', ' ', 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(image, 0x2B28, 0x2B2F), concat(repeat(' ', 6), {0xFF, 0xFF}));
    EXPECT_EQ(Bytes(image, 0x2B70, 0x2B77), (std::vector<int>{'A', 'B', 'C', 'D', 'E', 'F', 0xFF, 0xFF}));
    // Group 8 is bit 0 of the second byte, and group 13 is bit 5.
    EXPECT_EQ(Bytes(image, 0x2B80, 0x2B81), (std::vector<int>{0x01, 0x21}));  // groups 0, 8, 13

    // Pattern index 0, all zero, sits at 0x2A10, and index 7 at 0x2A10 + 7 × 32 = 0x2AF0. In index
    // 7 the fourteenth tone is clamped from 300 to 255, and the durations start at 0x2AFE,
    // followed by repeat 1 and interval 0.
    EXPECT_EQ(Bytes(image, 0x2A10, 0x2A2F), concat(repeat(0, 30), {0xFF, 0xFF}));
    EXPECT_EQ(image[0x2AF0], 210);
    EXPECT_EQ(image[0x2AFD], 255);
    EXPECT_EQ(image[0x2AFE], 10);
    EXPECT_EQ(image[0x2B0B], 4);
    EXPECT_EQ(Bytes(image, 0x2B0C, 0x2B0F), (std::vector<int>{1, 0, 0xFF, 0xFF}));
}

// Seconds become whole 15-second units, rounded down and held between 0 and 255. So 44 is written
// as 2 and reads back as 30, while 4000 and -15 are held at 255 and 0.
TEST_F(ImageEncode, TimeoutTimerSurvivesOnlyAsAMultipleOfFifteen) {
    struct Case { int seconds; int byte; int readBack; };
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {15, 1, 15}, {20, 1, 15}, {44, 2, 30},
                          {3825, 255, 3825}, {4000, 255, 3825}, {-15, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        session.working.record.optFeatures.timeoutTimerSeconds = static_cast<int16_t>(c.seconds);
        encodeImage(session, image);
        EXPECT_EQ(image[0x28B1], c.byte);
        decodeImage(image, session);
        EXPECT_EQ(session.working.record.optFeatures.timeoutTimerSeconds, c.readBack);
    }
}

// A document that uses every field the image carries, channels in no particular order.
void fillRichDocument(Document& doc) {
    // The numbers are unsorted and cover page 0, the page edge between 30 and 31, channel 520 and
    // channels past 520 that have no presence bit.
    const int numbers[] = {300, 1, 521, 529, 45, 30, 31, 522, 520, 200};
    const char* rx[] = {"02561500", "02760125", "03010500", "02800000", "02761125"};
    int i = 0;
    for (int n : numbers) {
        ChannelRecord ch = Channel(n, rx[i % 5], i % 3 == 0 ? 1 : 0);
        // Tone indexes stay within 0 to 264 and the three-valued fields within 0 to 2, the ranges
        // decoding keeps.
        ch.rxTone = static_cast<int16_t>((i * 37) % 265);
        ch.txTone = static_cast<int16_t>((i * 53 + 7) % 265);
        ch.modulation = static_cast<int16_t>(i % 2);
        ch.amFmLock = static_cast<int16_t>((i / 2) % 2);
        ch.fmPower4wAllowed = static_cast<int16_t>(i % 2);
        ch.fmPower15wAllowed = static_cast<int16_t>((i + 1) % 2);
        ch.fmPower55wAllowed = 1;
        ch.amPower4wAllowed = static_cast<int16_t>((i / 3) % 2);
        ch.amPower15wAllowed = static_cast<int16_t>((i / 4) % 2);
        ch.amPowerLevel = static_cast<int16_t>(i % 2);
        ch.fmPowerLevel = static_cast<int16_t>(i % 3);
        ch.rogerBeepLock = static_cast<int16_t>((i + 1) % 2);
        ch.nbAnl = static_cast<int16_t>(i % 2);
        ch.tsqMode = static_cast<int16_t>((i / 2) % 2);
        ch.busyLockout = static_cast<int16_t>(i % 3);
        ch.rogerBeepEntry = static_cast<int16_t>(i % 8 + 1);
        ch.repeaterEnable = static_cast<int16_t>(i % 2);
        ch.repeaterOffset = static_cast<int16_t>((i + 2) % 3);
        doc.slots[static_cast<std::size_t>(i++)] = ch;
    }
    doc.record.channelCount = static_cast<int16_t>(i);

    DocumentRecord& rec = doc.record;
    OptFeatures& opt = rec.optFeatures;
    opt.displayMode = 1;
    opt.timeoutTimerSeconds = 45;
    opt.scanMode = 2;
    opt.scanResumeIndex = 1;
    opt.keyBeep = 1;
    opt.commonDataEnabled = 1;
    opt.tuningStepIndex = 3;
    opt.echo = 1;
    opt.echoLock = 1;
    rec.rogerBeepFunction = 1;
    opt.modeGroupChannel = {3, 12, 13, 1, 9, 0};
    for (int g = 0; g < kNamedGroups; ++g) {
        // Emergency positions stay within 0 to 40, the range decoding keeps.
        opt.emergencyChannels[static_cast<std::size_t>(g)] = {static_cast<int16_t>(g * 3 % 41),
                                                              static_cast<int16_t>(40 - g)};
        opt.emergencyModes[static_cast<std::size_t>(g)] = {static_cast<int16_t>(g % 2), 1};
        rec.groupNames[static_cast<std::size_t>(g)] = std::string(1, static_cast<char>('A' + g)) + "-G";
    }
    opt.commonChannel = doc.slots[3];
    opt.commonChannel.squelchMode = 0;
    rec.embeddedMessages = {FixedText<16>("FIRST LINE"), FixedText<16>("0123456789ABCDEF"), nulBlank<16>(),
                            FixedText<16>("\xB0 last")};
    rec.groupValid = {1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    // Tones stay below 256 and durations below 30, so every value fits a byte unchanged.
    for (int p = 0; p < kRogerBeepPatterns; ++p) {
        RogerBeepPattern& pattern = rec.rogerBeepPatterns[static_cast<std::size_t>(p)];
        for (int s = 0; s < kRogerBeepSteps; ++s)
            pattern.steps[static_cast<std::size_t>(s)] = {static_cast<int16_t>((p * 31 + s * 17) % 256),
                                                          static_cast<int16_t>((p + s) % 30)};
        pattern.repeatCount = static_cast<int16_t>(p % 4);
        pattern.interval = static_cast<int16_t>(p * 10);
    }
}

TEST(ImageRoundTrip, EncodeDecodeEncodeGivesTheSameImage) {
    DocumentSession original;
    fillRichDocument(original.working);
    MemoryImage first;
    encodeImage(original, first);

    DocumentSession read;
    decodeImage(first, read);
    MemoryImage second;
    encodeImage(read, second);
    EXPECT_EQ(first, second);

    // The channels come back in ascending order with the fields the image carries.
    const Document& sent = original.working;
    const Document& got = read.working;
    ASSERT_EQ(got.count(), sent.count());
    int previous = 0;
    for (int i = 0; i < got.count(); ++i) {
        const ChannelRecord& back = got.slots[static_cast<std::size_t>(i)];
        EXPECT_GT(back.channelNumber, previous);
        previous = back.channelNumber;
        const ChannelRecord* source = nullptr;
        for (int j = 0; j < sent.count(); ++j)
            if (sent.slots[static_cast<std::size_t>(j)].channelNumber == back.channelNumber)
                source = &sent.slots[static_cast<std::size_t>(j)];
        ASSERT_NE(source, nullptr);
        SCOPED_TRACE(back.channelNumber);
        EXPECT_EQ(back.rxFrequency, source->rxFrequency);
        // Channel 521 always reads back as skipped because it has no scan bit.
        EXPECT_EQ(back.scanSkip, back.channelNumber == 521 ? 1 : source->scanSkip);
        EXPECT_EQ(back.rxTone, source->rxTone);
        EXPECT_EQ(back.txTone, source->txTone);
        EXPECT_EQ(back.fmPowerLevel, source->fmPowerLevel);
        EXPECT_EQ(back.busyLockout, source->busyLockout);
        EXPECT_EQ(back.repeaterOffset, source->repeaterOffset);
        EXPECT_EQ(back.rogerBeepEntry, source->rogerBeepEntry);
    }
    const DocumentRecord& a = sent.record;
    const DocumentRecord& b = got.record;
    EXPECT_EQ(b.optFeatures.emergencyChannels, a.optFeatures.emergencyChannels);
    EXPECT_EQ(b.optFeatures.emergencyModes, a.optFeatures.emergencyModes);
    EXPECT_EQ(b.optFeatures.modeGroupChannel, a.optFeatures.modeGroupChannel);
    EXPECT_EQ(b.optFeatures.commonChannel.txTone, a.optFeatures.commonChannel.txTone);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(b.embeddedMessages[m].trimmed(), a.embeddedMessages[m].trimmed());
    EXPECT_EQ(b.groupNames, a.groupNames);
    EXPECT_EQ(b.groupValid, a.groupValid);
    EXPECT_EQ(b.rogerBeepPatterns, a.rogerBeepPatterns);
    EXPECT_EQ(b.modelInfo, a.modelInfo);
}

}  // namespace
}  // namespace tovel
