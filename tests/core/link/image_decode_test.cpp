// Decoding images whose bytes were written by hand from the memory map.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "image_test_bytes.h"
#include "link/image_codec.h"

namespace tovel {
namespace {

using image_bytes::fillBytes;
using image_bytes::putBits;
using image_bytes::putSlot;
using image_bytes::putText;

// The channel fields an image slot carries.
void copyCarried(const ChannelRecord& from, ChannelRecord& to) {
    // Builds the expected channel for the field test: carried fields come from the decoded
    // channel, and every other field comes from what the table position held before.
    to.channelNumber = from.channelNumber;
    to.isEmpty = from.isEmpty;
    to.scanSkip = from.scanSkip;
    to.rxFrequency = from.rxFrequency;
    to.rxTone = from.rxTone;
    to.txTone = from.txTone;
    to.modulation = from.modulation;
    to.amFmLock = from.amFmLock;
    to.fmPower4wAllowed = from.fmPower4wAllowed;
    to.fmPower15wAllowed = from.fmPower15wAllowed;
    to.fmPower55wAllowed = from.fmPower55wAllowed;
    to.amPower4wAllowed = from.amPower4wAllowed;
    to.amPower15wAllowed = from.amPower15wAllowed;
    to.amPowerLevel = from.amPowerLevel;
    to.fmPowerLevel = from.fmPowerLevel;
    to.rogerBeepLock = from.rogerBeepLock;
    to.nbAnl = from.nbAnl;
    to.tsqMode = from.tsqMode;
    to.busyLockout = from.busyLockout;
    to.rogerBeepEntry = from.rogerBeepEntry;
    to.squelchMode = from.squelchMode;
    to.repeaterEnable = from.repeaterEnable;
    to.repeaterOffset = from.repeaterOffset;
}

// SetUp marks every channel slot and every emergency entry as unprogrammed, so each test writes
// only the bytes it needs.
class ImageDecode : public ::testing::Test {
protected:
    void SetUp() override {
        fillBytes(image, 0x0000, 0x23FF, 0xFF);  // no slot programmed
        fillBytes(image, 0x2908, 0x2921, 0xFF);  // no emergency channels
    }
    std::vector<int> decodedNumbers() const {
        std::vector<int> numbers;
        for (int i = 0; i < session.working.count(); ++i) numbers.push_back(session.working.slots[i].channelNumber);
        return numbers;
    }
    MemoryImage image;
    DocumentSession session;
};

// Channel n sits on page (n-1)/30, at slot (n-1)%30+1; pages are 0x200 bytes of sixteen-byte
// slots. Channel 520 therefore gives page 17, slot 10, at 0x2200+0xA0 = 0x22A0. A channel counts
// only with its presence bit, bit n-1 from 0x2810 with the lowest bit first. A set scan bit means
// scanSkip 0, and the putSlot value reads back as that many 5 kHz steps, so 5130 gives 25.650 MHz.
TEST_F(ImageDecode, ChannelsComeFromTheirSlotsInAscendingOrder) {
    putSlot(image, 0x0010, 5123);  // channel 1: page 0, slot 1
    putSlot(image, 0x0020, 5124);  // channel 2: programmed but no presence bit
    putSlot(image, 0x01E0, 5130);  // channel 30: page 0, slot 30
    putSlot(image, 0x0210, 5131);  // channel 31: page 1, slot 1
    putSlot(image, 0x22A0, 5520);  // channel 520: page 17, slot 10
    putSlot(image, 0x22B0, 5521);  // channel 521: page 17, slot 11
    putSlot(image, 0x2330, 5529);  // channel 529: page 17, slot 19
    putBits(image, 0x2810, {0x01});        // presence: 1
    putBits(image, 0x2813, {0x60});        // presence: 30 (bit 29), 31 (bit 30)
    putBits(image, 0x2850, {0x80});        // presence: 520 (bit 519)
    putBits(image, 0x2860, {0x01});        // scan: 1
    // From channel 522 on, the scan bit is n-2, because channel 521 has none: 529 uses bit 527,
    // bit 7 of byte 65.
    putBits(image, 0x2863, {0x40});        // scan: 31 (30 is skipped)
    putBits(image, 0x28A0, {0x80});        // scan: 520
    putBits(image, 0x28A1, {0x80});        // scan: 529 (bit 527)
    // The count held before decoding is replaced by the number of channels found.
    session.working.record.channelCount = 3;

    decodeImage(image, session);

    ASSERT_EQ(decodedNumbers(), (std::vector<int>{1, 30, 31, 520, 521, 529}));
    struct Expected { const char* rx; int scanSkip; };
    const Expected expected[] = {{"02561500", 0}, {"02565000", 1}, {"02565500", 0},
                                 {"02760000", 0}, {"02760500", 1}, {"02764500", 0}};
    for (int i = 0; i < 6; ++i) {
        const ChannelRecord& ch = session.working.slots[i];
        SCOPED_TRACE(ch.channelNumber);
        EXPECT_EQ(ch.rxFrequency.raw(), expected[i].rx);
        EXPECT_EQ(ch.scanSkip, expected[i].scanSkip);
        EXPECT_EQ(ch.isEmpty, 0);
    }
}

// Channels 521 to 529 need no presence bit, but channel 1 without one is dropped. With every scan
// bit set, only 521 still reads as skipped.
TEST_F(ImageDecode, WithoutPresenceBitsOnlyChannels521To529Remain) {
    for (int address = 0x22B0; address <= 0x2330; address += 16) putSlot(image, address, 5523);
    putSlot(image, 0x0010, 5523);      // channel 1 without its presence bit
    fillBytes(image, 0x2860, 0x28A2, 0xFF);  // every scan bit set

    decodeImage(image, session);

    ASSERT_EQ(decodedNumbers(), (std::vector<int>{521, 522, 523, 524, 525, 526, 527, 528, 529}));
    EXPECT_EQ(session.working.slots[0].scanSkip, 1);  // the VFO channel has no scan bit
    for (int i = 1; i < 9; ++i) EXPECT_EQ(session.working.slots[i].scanSkip, 0);
}

TEST_F(ImageDecode, UnprogrammedSlotIsNoChannelEvenWithItsPresenceBit) {
    putSlot(image, 0x0010, 5523);
    putBits(image, 0x2810, {0x03});  // channels 1 and 2 present, but slot 2 (0x0020) is all 0xFF
    decodeImage(image, session);
    EXPECT_EQ(decodedNumbers(), (std::vector<int>{1}));
}

// Decoded channels fill table positions 0, 1 and so on in ascending order, overwriting only the
// fields a slot carries. The other fields keep what that position held, and positions past the new
// count stay as they were.
TEST_F(ImageDecode, FieldsTheImageDoesNotCarryKeepWhatTheirTablePositionHeld) {
    for (int i = 0; i < 4; ++i) {
        ChannelRecord& ch = session.working.slots[i];
        ch.channelNumber = static_cast<int16_t>(100 + i);
        ch.rxFrequency = "02800000";
        ch.rxTone = 7;
        ch.fmPowerLock = 1;
        ch.amPowerLock = 1;
        ch.rxExpand = 1;
        ch.hiCut = 1;
        ch.pttIdBeginCode = 3;
        ch.shiftDirection = 2;
        ch.offsetFrequency = "0010000";
        ch.rxStepClass = 1;
        ch.txStepClass = 2;
        ch.txInhibit = 1;
        ch.highFmPower = static_cast<int16_t>(i);
    }
    session.working.record.channelCount = 4;
    const Document before = session.working;
    putSlot(image, 0x0070, 5523);  // channel 7
    putSlot(image, 0x2330, 5529);  // channel 529
    putBits(image, 0x2810, {0x40});

    decodeImage(image, session);

    ASSERT_EQ(decodedNumbers(), (std::vector<int>{7, 529}));
    for (int i = 0; i < 2; ++i) {
        ChannelRecord expected = before.slots[i];
        copyCarried(session.working.slots[i], expected);
        EXPECT_EQ(session.working.slots[i], expected);
        EXPECT_EQ(session.working.slots[i].offsetFrequency.raw(), "0010000");
        // rxTone is carried, so the 7 set above is replaced by the slot's 0.
        EXPECT_EQ(session.working.slots[i].rxTone, 0);  // carried: replaced
    }
    // Positions beyond the new count are stale and untouched.
    EXPECT_EQ(session.working.slots[2], before.slots[2]);
    EXPECT_EQ(session.working.slots[3], before.slots[3]);
}

// Only record fields with an image address change. Data version, power-on message, DTMF, keys,
// test frequencies, group names outside the image and the common channel's squelch and receive
// settings keep their old values.
TEST_F(ImageDecode, RecordTakesOnlyTheFieldsWithAnImageLocation) {
    DocumentRecord& rec = session.working.record;
    rec.dataVersion = "V102";
    rec.optFeatures.displayMode = 7;
    rec.optFeatures.currentGroup = 5;
    rec.optFeatures.pttIdPauseIndex = 2;
    rec.optFeatures.powerOnMessage = "KEEP";
    rec.optFeatures.commonChannel.squelchMode = 1;
    rec.optFeatures.commonChannel.rxExpand = 1;
    rec.optFeatures.commonChannel.rxFrequency = "02761500";
    rec.dtmf.idCode = "123";
    rec.keySettings[0] = 10;
    rec.testFrequencies[0].first = "43510000";
    rec.groupNames[5] = "OLD";
    rec.rogerBeepPatterns[6].repeatCount = 9;
    const DocumentRecord before = rec;

    // Options in order: display mode, timeout in 15 s units (4 gives 60), scan mode, scan resume,
    // key beep, common data, tuning step, echo, echo lock and roger-beep function. The 7 in the
    // last byte reads as 1.
    putBits(image, 0x28B0, {2, 4, 1, 3, 1, 1, 5, 1, 1, 7});  // options; roger-beep function 7
    // Tones are a high byte (block) then a low byte (position), as in ToneToCode: 0x02, 0x05 is
    // DCS normal position 5, which is tone index 51+5 = 56.
    putBits(image, 0x28D4, {0x01, 0x40, 0x02, 0x05, 0x00, 0x00, 0x86, 0x34, 0x60});  // common channel
    // Mode bytes are not all taken as is: 4 at index 1 reads as 5, 0xFF at index 2 as 255, 0xFF at
    // index 3 as 0, and the final 0x00 as 1.
    putBits(image, 0x2900, {0x02, 0x04, 0xFF, 0xFF, 0x0D, 0x00});  // mode group/channel
    // The first emergency entry of group g is at 0x2908+g and the second at 0x2915+g, each stored
    // one lower than its position. So 0x09 reads as 10, while 0x28 would be 41 and reads as 0.
    putBits(image, 0x290B, {0x09});  // group 3, emergency 0: position 10
    putBits(image, 0x2909, {0x28});  // group 1, emergency 0: position 41 does not exist
    putBits(image, 0x2921, {0x27});  // group 12, emergency 1: position 40
    // Modes use the same layout from 0x2928 and 0x2935.
    putBits(image, 0x292B, {0x01});  // group 3, emergency 0: FM
    putBits(image, 0x2941, {0x80});  // group 12, emergency 1: any non-zero is FM
    // Messages are 16-byte fields from 0x29A0, read up to the first NUL or 0xFF. A field with
    // neither is read whole, and a leading 0xFF gives an empty message.
    putText(image, 0x29A0, std::string("HELLO\0X", 7));
    putText(image, 0x29B0, "ABCDEFGHIJKLMNOP");  // no terminator
    putBits(image, 0x29C0, {0xFF, 'Z'});
    putBits(image, 0x29D0, {0xE9, 't', 0xE9, 0xFF});  // bytes above 127 are kept
    putText(image, 0x29E0, "KORVE");
    putBits(image, 0x29E7, {0x01});
    // Group g's name is an eight-byte field at 0x2B10+8g. At most six characters are read, up to a
    // NUL, and "PL" followed by blanks reads as "PL".
    putText(image, 0x2B10, "PL    ");
    putBits(image, 0x2B16, {0xFF, 0xFF});
    putText(image, 0x2B18, std::string("U\0XYZ", 5));
    putText(image, 0x2B70, "ABCDEFGH");  // group 12: at most 6 characters
    // Valid groups are bits lowest first over two bytes: 0x05 sets groups 0 and 2, and 0x20 in the
    // second byte sets group 13.
    putBits(image, 0x2B80, {0x05, 0x20});    // groups 0, 2 and 13
    // Pattern p fills 32 bytes from 0x2A10+32p: 14 tones, 14 durations, repeat count, interval and
    // two more bytes. Pattern index 1 here reads back byte for byte, 0x7F and 0xFF included.
    putBits(image, 0x2A30, {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F,        // pattern 2 tones
                        10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF,         // durations
                        3, 50, 0xFF, 0xFF});                                  // repeat, interval

    decodeImage(image, session);

    DocumentRecord expected = before;
    OptFeatures& opt = expected.optFeatures;
    opt.displayMode = 2;
    opt.timeoutTimerSeconds = 60;
    opt.scanMode = 1;
    opt.scanResumeIndex = 3;
    opt.keyBeep = 1;
    opt.commonDataEnabled = 1;
    opt.tuningStepIndex = 5;
    opt.echo = 1;
    opt.echoLock = 1;
    expected.rogerBeepFunction = 1;
    opt.modeGroupChannel = {2, 5, 255, 0, 13, 1};
    opt.emergencyChannels = {};
    opt.emergencyChannels[3][0] = 10;
    opt.emergencyChannels[12][1] = 40;
    opt.emergencyModes = {};
    opt.emergencyModes[3][0] = 1;
    opt.emergencyModes[12][1] = 1;
    ChannelRecord& common = opt.commonChannel;
    common.modulation = 1;
    common.fmPowerLevel = 1;
    common.rxTone = 56;
    common.txTone = 0;
    common.busyLockout = 2;
    common.nbAnl = 1;
    common.rogerBeepLock = 1;
    common.rogerBeepEntry = 4;  // squelch mode stays 1
    common.repeaterEnable = 1;
    common.repeaterOffset = 1;
    expected.embeddedMessages = {FixedText<16>("HELLO"), FixedText<16>("ABCDEFGHIJKLMNOP"), FixedText<16>(""),
                                 FixedText<16>("\xE9t\xE9")};
    expected.modelInfo = {FixedText<7>("KORVE"), 1};
    expected.groupNames = {};
    expected.groupNames[0] = "PL";
    expected.groupNames[1] = "U";
    expected.groupNames[12] = "ABCDEF";
    expected.groupValid = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    expected.rogerBeepPatterns = {};
    RogerBeepPattern& two = expected.rogerBeepPatterns[1];
    two.steps[0] = {200, 10};
    two.steps[13] = {0x7F, 0xFF};
    two.repeatCount = 3;
    two.interval = 50;
    // No slot was programmed, so the count becomes 0.
    expected.channelCount = 0;

    EXPECT_EQ(session.working.record, expected);
}

// The session's model, band text and limits follow the model bytes: band code 1 gives the 25.615 -
// 30.105 MHz text. Code 2 gives an empty text, which leaves the 100 and 500 fallbacks.
TEST_F(ImageDecode, SessionTakesModelAndBandOfTheImage) {
    session.modelFamily = "OTHER";
    session.bandText = "";
    session.band = {100.0, 500.0};
    putText(image, 0x29E0, "KORVE");
    putBits(image, 0x29E7, {0x01});
    decodeImage(image, session);
    EXPECT_EQ(session.modelFamily, "KORVE");
    EXPECT_EQ(session.bandText, "25.615 - 30.105 MHz");
    EXPECT_DOUBLE_EQ(session.band.lower, 25.615);
    EXPECT_DOUBLE_EQ(session.band.upper, 30.105);
    EXPECT_EQ(session.radioInfo.bandCode, 1);

    // A band code with no band text: empty text, fallback limits.
    putText(image, 0x29E0, "ZN-306X");  // seven characters, no terminator
    putBits(image, 0x29E7, {0x02});
    decodeImage(image, session);
    EXPECT_EQ(session.modelFamily, "ZN-306X");
    EXPECT_EQ(session.working.record.modelInfo.bandCode, 2);
    EXPECT_EQ(session.bandText, "");
    EXPECT_DOUBLE_EQ(session.band.lower, 100.0);
    EXPECT_DOUBLE_EQ(session.band.upper, 500.0);
}

// A byte of 255 gives 3825 seconds.
TEST_F(ImageDecode, TimeoutTimerIsCountedInFifteenSeconds) {
    for (int units : {0, 1, 4, 255}) {
        putBits(image, 0x28B1, {units});
        decodeImage(image, session);
        EXPECT_EQ(session.working.record.optFeatures.timeoutTimerSeconds, units * 15);
    }
}

// The fixed seed decodes the same twenty random images on every run. Whatever the bytes, channel
// numbers rise and stay within 529, receive texts hold only digits, tones stay within 0 to 264,
// the three-valued fields stay within 0 to 2, and emergency positions stay within 40.
TEST_F(ImageDecode, RandomBytesGiveAWellFormedDocument) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        for (auto& b : image.bytes) b = static_cast<uint8_t>(random());
        decodeImage(image, session);
        const Document& doc = session.working;
        ASSERT_LE(doc.count(), 529);
        int previous = 0;
        for (int i = 0; i < doc.count(); ++i) {
            const ChannelRecord& ch = doc.slots[i];
            EXPECT_GT(ch.channelNumber, previous);
            previous = ch.channelNumber;
            const std::string rx = ch.rxFrequency.raw();
            EXPECT_EQ(rx.find_first_not_of("0123456789"), std::string::npos) << rx;
            EXPECT_TRUE(ch.rxTone >= 0 && ch.rxTone <= 264 && ch.txTone >= 0 && ch.txTone <= 264);
            EXPECT_TRUE(ch.fmPowerLevel <= 2 && ch.busyLockout <= 2 && ch.repeaterOffset <= 2);
        }
        for (const auto& pair : doc.record.optFeatures.emergencyChannels)
            EXPECT_TRUE(pair[0] <= 40 && pair[1] <= 40);
        EXPECT_LE(doc.record.rogerBeepFunction, 1);

        // What was taken from the radio is sent back as it was taken.
        MemoryImage sent;
        // Encoding what was decoded, decoding that and encoding again must give the same bytes.
        encodeImage(session, sent);
        DocumentSession again;
        decodeImage(sent, again);
        MemoryImage resent;
        encodeImage(again, resent);
        EXPECT_EQ(sent, resent);
    }
}

}  // namespace
}  // namespace tovel
