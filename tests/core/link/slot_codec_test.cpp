// Radio forms of one channel: receive frequency, tones and the settings bytes,
// checked against bytes worked out by hand from the memory map.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "link/slot_codec.h"

namespace tovel {
namespace {

struct FrequencyCase {
    const char* stored;
    int steps;
    bool fineStep;
    const char* readBack;
};

TEST(RxFrequencyForm, WritesStepsAndFineFlagAndReadsBackOnTheRaster) {
    const FrequencyCase cases[] = {
        {"02761500", 0x1593, false, "02761500"},  // 27.615 MHz on the 5 kHz raster
        {"02561500", 0x1403, false, "02561500"},  // lower band limit
        {"03010500", 0x1785, false, "03010500"},  // upper band limit
        {"02760125", 0x1590, true, "02760125"},   // 1.25 kHz above a 10 kHz step
        {"02761125", 0x1592, true, "02761125"},
        {"02761700", 0x1593, false, "02761500"},  // off the raster: comes back below
        {"02761625", 0x1593, false, "02761500"},
        {"00000000", 0x0000, false, "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto image = rxFrequencyToImage(c.stored);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->steps, c.steps);
        EXPECT_EQ(image->fineStep, c.fineStep);
        EXPECT_EQ(rxFrequencyFromImage(*image), c.readBack);
    }
}

TEST(RxFrequencyForm, RefusesTextsTheRadioCannotHold) {
    // Not six leading digits, or a count that does not fit 16 bits (0xFFFF itself
    // would read back as an unprogrammed slot).
    for (const char* stored : {"27A15000", "0276", "", " 2761500", "99999999", "32767500"}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(rxFrequencyToImage(stored).has_value());
    }
    ASSERT_TRUE(rxFrequencyToImage("32767000").has_value());
    EXPECT_EQ(rxFrequencyToImage("32767000")->steps, 0xFFFE);
}

TEST(RxFrequencyForm, ReadAlwaysGivesEightDigits) {
    // Counts far outside the band still give a well-formed stored text.
    EXPECT_EQ(rxFrequencyFromImage({1999, false}), "00999500");
    EXPECT_EQ(rxFrequencyFromImage({0xFFFE, false}), "32767000");
    EXPECT_EQ(rxFrequencyFromImage({0xFFFE, true}), "32767125");
}

TEST(ToneForm, IndexToTypeAndNumberAndBack) {
    struct Case { int index; int type; int number; };
    const Case cases[] = {
        {0, 0, 0},   {1, 1, 0},    {13, 1, 12},  {50, 1, 49},   {51, 2, 0},
        {52, 2, 1},  {157, 2, 106}, {158, 3, 0}, {264, 3, 106},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const ToneImage image = toneToImage(c.index);
        EXPECT_EQ(image.type, c.type);
        EXPECT_EQ(image.number, c.number);
        EXPECT_EQ(toneFromImage(image.type, image.number), c.index);
    }
}

TEST(ToneForm, UntrustedBytesGiveNoToneOrTheToneTheLowNibbleNames) {
    struct Case { int typeByte; int number; int index; };
    const Case cases[] = {
        {0x21, 0, 1},     // only the low four bits count
        {0x13, 106, 264},
        {0x07, 5, 0},     // unknown type
        {0x04, 0, 0},
        {0xF0, 3, 0},     // type 0 with a number
        {0x01, 50, 0},    // beyond the 50 CTCSS tones
        {0x02, 107, 0},   // beyond the 107 DCS codes
        {0x03, 255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeByte);
        EXPECT_EQ(toneFromImage(static_cast<uint8_t>(c.typeByte), static_cast<uint8_t>(c.number)), c.index);
    }
    // A stored index outside the list is sent as no tone.
    EXPECT_EQ(toneToImage(-1), ToneImage{});
    EXPECT_EQ(toneToImage(265), ToneImage{});
}

ChannelRecord richChannel() {
    ChannelRecord ch;
    ch.rxFrequency = "02760125";
    ch.modulation = 1;
    ch.amFmLock = 1;
    ch.fmPower4wAllowed = 1;
    ch.amPower15wAllowed = 1;
    ch.amPowerLevel = 1;
    ch.fmPowerLevel = 2;
    ch.rxTone = 13;   // CTCSS 100.0
    ch.txTone = 158;  // D017I
    ch.rogerBeepLock = 1;
    ch.nbAnl = 1;
    ch.tsqMode = 1;
    ch.busyLockout = 2;
    ch.rogerBeepEntry = 5;
    ch.repeaterEnable = 1;
    ch.repeaterOffset = 2;
    return ch;
}

// Slot bytes of RichChannel, worked out from the map.
constexpr std::array<uint8_t, 16> kRichSlot = {
    0x90, 0x15,  // 27600 kHz / 5 = 5520
    0xEE, 0xEE,  // not set by the codec
    0x03,        // FM, AM/FM lock
    0xB1,        // FM level 2 (bits 6-7), AM level 1 (bit 5), AM 15 W (bit 4), FM 4 W (bit 0)
    0x01, 0x0C,  // CTCSS number 12
    0x03, 0x00,  // DCS inverted number 0
    0xA6,        // busy lockout 2, TSQ, NB/ANL, roger-beep lock
    0x05,        // roger-beep entry
    0xA0,        // repeater offset 2, repeater enable
    0x01,        // fine step
    0xEE, 0xEE};

TEST(ChannelSlot, WritesEveryCarriedFieldAtItsBitAndLeavesUnsetBytes) {
    std::array<uint8_t, 16> slot;
    slot.fill(0xEE);
    ASSERT_TRUE(writeChannelSlot(richChannel(), slot));
    EXPECT_EQ(slot, kRichSlot);
}

TEST(ChannelSlot, ValuesWiderThanTheirBitsDoNotSpillIntoNeighbours) {
    ChannelRecord ch;
    ch.rxFrequency = "02761500";
    ch.modulation = 2;     // one bit: cut to 0, amFmLock stays clear
    ch.fmPowerLevel = 5;   // two bits: 01
    ch.busyLockout = -1;   // two bits: 11
    ch.rogerBeepEntry = 300;
    std::array<uint8_t, 16> slot{};
    ASSERT_TRUE(writeChannelSlot(ch, slot));
    EXPECT_EQ(slot[4], 0x00);
    EXPECT_EQ(slot[5], 0x40);
    EXPECT_EQ(slot[10], 0xC0);
    EXPECT_EQ(slot[11], 0xFF);
}

TEST(ChannelSlot, ReadsCarriedFieldsAndSquelchFromTheHighNibble) {
    auto slot = kRichSlot;
    slot[11] = 0x35;  // squelch mode 3, entry 5
    ChannelRecord ch;
    ch.txInhibit = 1;  // not carried: must stay
    ASSERT_TRUE(readChannelSlot(slot, ch));
    ChannelRecord expected = richChannel();
    expected.squelchMode = 3;
    expected.txInhibit = 1;
    EXPECT_EQ(ch, expected);
}

TEST(ChannelSlot, UnprogrammedSlotIsNoChannelAndGarbageIndexesReadAsFirstEntry) {
    std::array<uint8_t, 16> slot;
    slot.fill(0xFF);
    ChannelRecord ch;
    ch.rxFrequency = "02761500";
    const ChannelRecord before = ch;
    EXPECT_FALSE(readChannelSlot(slot, ch));
    EXPECT_EQ(ch, before);

    // Two-bit indexes holding 3 name no list entry.
    slot = kRichSlot;
    slot[5] = 0xC0;
    slot[10] = 0xC0;
    slot[12] = 0xC0;
    ASSERT_TRUE(readChannelSlot(slot, ch));
    EXPECT_EQ(ch.fmPowerLevel, 0);
    EXPECT_EQ(ch.busyLockout, 0);
    EXPECT_EQ(ch.repeaterOffset, 0);
}

TEST(ChannelSlot, ChannelWithUnencodableFrequencyLeavesTheSlotAlone) {
    ChannelRecord ch = richChannel();
    ch.rxFrequency = "27A15000";
    std::array<uint8_t, 16> slot;
    slot.fill(0xFF);
    EXPECT_FALSE(writeChannelSlot(ch, slot));
    for (uint8_t b : slot) EXPECT_EQ(b, 0xFF);
}

TEST(commonChannelBytes, CarryNoSquelchMode) {
    std::array<uint8_t, 9> bytes = {0x01, 0x40, 0x02, 0x05, 0x00, 0x00, 0x00, 0x34, 0x60};
    ChannelRecord common;
    common.squelchMode = 1;
    readSlotSettings(bytes, common, SquelchFromRogerByte::Ignore);
    EXPECT_EQ(common.modulation, 1);
    EXPECT_EQ(common.fmPowerLevel, 1);
    EXPECT_EQ(common.rxTone, 56);  // DCS normal number 5
    EXPECT_EQ(common.txTone, 0);
    EXPECT_EQ(common.rogerBeepEntry, 4);
    EXPECT_EQ(common.squelchMode, 1);
    EXPECT_EQ(common.repeaterEnable, 1);
    EXPECT_EQ(common.repeaterOffset, 1);
}

}  // namespace
}  // namespace tovel
