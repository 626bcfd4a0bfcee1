/*
 * Converts one channel between the document's record and the radio's 16-byte slot. The receive
 * frequency is held as a low-byte-first step count plus a fine-step bit, and the nine settings
 * bytes are packed from bit fields and tone codes. putBits and getBits do the packing through each
 * field's width and shift from image_map, and tone indices go through ToneToCode and CodeToTone.
 * writeChannelSlot and readChannelSlot handle the whole slot by calling writeSlotSettings and
 * readSlotSettings, which the common channel also uses on its own bytes.
 */
#include "link/slot_codec.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "freq/tones.h"

namespace tovel {
namespace {

namespace map = image_map;
namespace slot = image_map::slot;

constexpr int kCtcssTones = 50;
constexpr int kDcsCodes = 107;
// One off value, 50 CTCSS tones and 107 DCS codes in each of normal and inverted form give the 265
// tone indices 0..264.
static_assert(1 + kCtcssTones + 2 * kDcsCodes == kToneCount);
// A step count of 0xFFFF is what an unprogrammed slot holds, so it never stands for a frequency.
constexpr int kUnprogrammedSteps = 0xFFFF;

// The value is cut to its width before shifting, so it cannot spill into other fields sharing the
// byte; for example width 2 and value 5 store 1.
constexpr uint8_t putBits(map::Bits bits, int value) {
    const unsigned field = static_cast<unsigned>(value) & ((1u << bits.width) - 1u);
    return static_cast<uint8_t>(field << bits.shift);
}
constexpr int16_t getBits(map::Bits bits, uint8_t byte) {
    return static_cast<int16_t>((byte & bits.mask()) >> bits.shift);
}
// A two-bit list index: 3 is offered by no list and reads as the first entry.
constexpr int16_t getIndex3(map::Bits bits, uint8_t byte) {
    const int16_t value = getBits(bits, byte);
    return value == 3 ? 0 : value;
}

// Settings bytes are slot bytes 4..12; index them by slot byte number.
constexpr std::size_t slotIndex(int slotByte) {
    return static_cast<std::size_t>(slotByte - map::kCommonChannelFirstSlotByte);
}

}  // namespace

std::optional<RxFrequencyImage> rxFrequencyToImage(std::string_view stored) {
    // The first six digits are the frequency in kHz.
    if (stored.size() < 6) return std::nullopt;
    // Only the first six characters are read, so anything after them does not affect the result.
    int kHz = 0;
    for (char c : stored.substr(0, 6)) {
        if (c < '0' || c > '9') return std::nullopt;
        kHz = kHz * 10 + (c - '0');
    }
    RxFrequencyImage image;
    if (kHz % 10 == 1) {  // ...1.25 kHz: flag it and count the 10 kHz step below
        image.fineStep = true;
        kHz -= 1;
    }
    // For example, "02761125" reads 27611 kHz, which ends in 1, so it becomes 27610 kHz with the
    // flag; 27610 / 5 gives 5522 steps, and any remainder of the division is dropped.
    const int steps = kHz / map::kRxStepKHz;
    // Six digits allow up to 999999 kHz, far beyond 16 bits of steps, so the count is checked;
    // 0xFFFF itself is refused because it marks an unprogrammed slot.
    if (steps >= kUnprogrammedSteps) return std::nullopt;
    image.steps = static_cast<uint16_t>(steps);
    return image;
}

std::string rxFrequencyFromImage(const RxFrequencyImage& image) {
    // Reversing the example above: 5522 flagged steps give 27610 kHz, then 2761 × 1000 + 125 =
    // 2761125, printed "02761125"; unflagged 5523 steps give 27615 × 100 = 2761500.
    const long kHz = static_cast<long>(image.steps) * map::kRxStepKHz;
    // In units of 10 Hz; with the flag the frequency is 1.25 kHz above its 10 kHz step.
    const long count = image.fineStep ? (kHz / 10) * 1000 + 125 : kHz * 100;
    char text[16];
    // The largest count, 32767500 from 65535 steps, still has eight digits, so %08ld always prints
    // exactly eight.
    std::snprintf(text, sizeof text, "%08ld", count);
    return text;
}

ToneImage toneToImage(int toneIndex) {
    // Index 0 (off) and any out-of-range index yield type 0 and number 0. Otherwise the code's
    // high byte is the type and its low byte the number.
    if (toneIndex <= 0 || toneIndex >= kToneCount) return {};
    const uint16_t code = ToneToCode(toneIndex);
    return {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF)};
}

int toneFromImage(uint8_t typeByte, uint8_t number) {
    const int type = getBits(map::kToneType, typeByte);
    // Type 0 and types above 3 keep tonesOfType at 0, so every number fails the test below and the
    // result is no tone.
    int tonesOfType = 0;
    if (type == 1) tonesOfType = kCtcssTones;
    else if (type == 2 || type == 3) tonesOfType = kDcsCodes;
    if (number >= tonesOfType) return 0;
    return CodeToTone(type, number);
}

void writeSlotSettings(const ChannelRecord& ch, std::span<uint8_t, kSlotSettingsSize> out) {
    // Each settings byte is rebuilt from scratch by OR-ing its fields, so any bit not mapped to a
    // field is written as 0.
    out[slotIndex(slot::kModeByte)] = putBits(map::kModulation, ch.modulation) | putBits(map::kAmFmLock, ch.amFmLock);
    out[slotIndex(slot::kPowerByte)] =
        putBits(map::kFmPower4wAllowed, ch.fmPower4wAllowed) | putBits(map::kFmPower15wAllowed, ch.fmPower15wAllowed) |
        putBits(map::kFmPower55wAllowed, ch.fmPower55wAllowed) | putBits(map::kAmPower4wAllowed, ch.amPower4wAllowed) |
        putBits(map::kAmPower15wAllowed, ch.amPower15wAllowed) | putBits(map::kAmPowerLevel, ch.amPowerLevel) |
        putBits(map::kFmPowerLevel, ch.fmPowerLevel);
    const ToneImage rx = toneToImage(ch.rxTone);
    const ToneImage tx = toneToImage(ch.txTone);
    out[slotIndex(slot::kRxToneType)] = rx.type;
    out[slotIndex(slot::kRxToneNumber)] = rx.number;
    out[slotIndex(slot::kTxToneType)] = tx.type;
    out[slotIndex(slot::kTxToneNumber)] = tx.number;
    out[slotIndex(slot::kSignalByte)] = putBits(map::kRogerBeepLock, ch.rogerBeepLock) | putBits(map::kNbAnl, ch.nbAnl) |
                                 putBits(map::kTsqMode, ch.tsqMode) | putBits(map::kBusyLockout, ch.busyLockout);
    out[slotIndex(slot::kRogerBeepByte)] = clampByte(ch.rogerBeepEntry);
    out[slotIndex(slot::kRepeaterByte)] =
        putBits(map::kRepeaterEnable, ch.repeaterEnable) | putBits(map::kRepeaterOffset, ch.repeaterOffset);
}

void readSlotSettings(std::span<const uint8_t, kSlotSettingsSize> in, ChannelRecord& ch,
                      SquelchFromRogerByte squelch) {
    const uint8_t mode = in[slotIndex(slot::kModeByte)];
    ch.modulation = getBits(map::kModulation, mode);
    ch.amFmLock = getBits(map::kAmFmLock, mode);

    const uint8_t power = in[slotIndex(slot::kPowerByte)];
    ch.fmPower4wAllowed = getBits(map::kFmPower4wAllowed, power);
    ch.fmPower15wAllowed = getBits(map::kFmPower15wAllowed, power);
    ch.fmPower55wAllowed = getBits(map::kFmPower55wAllowed, power);
    ch.amPower4wAllowed = getBits(map::kAmPower4wAllowed, power);
    ch.amPower15wAllowed = getBits(map::kAmPower15wAllowed, power);
    ch.amPowerLevel = getBits(map::kAmPowerLevel, power);
    // fmPowerLevel, busyLockout and repeaterOffset are two-bit list indices and go through
    // getIndex3; the other fields are read exactly as stored.
    ch.fmPowerLevel = getIndex3(map::kFmPowerLevel, power);

    ch.rxTone = static_cast<int16_t>(toneFromImage(in[slotIndex(slot::kRxToneType)], in[slotIndex(slot::kRxToneNumber)]));
    ch.txTone = static_cast<int16_t>(toneFromImage(in[slotIndex(slot::kTxToneType)], in[slotIndex(slot::kTxToneNumber)]));

    const uint8_t signal = in[slotIndex(slot::kSignalByte)];
    ch.rogerBeepLock = getBits(map::kRogerBeepLock, signal);
    ch.nbAnl = getBits(map::kNbAnl, signal);
    ch.tsqMode = getBits(map::kTsqMode, signal);
    ch.busyLockout = getIndex3(map::kBusyLockout, signal);

    const uint8_t roger = in[slotIndex(slot::kRogerBeepByte)];
    ch.rogerBeepEntry = getBits(map::kRogerBeepEntry, roger);
    // The common channel passes Ignore, so its squelchMode keeps whatever value it had.
    if (squelch == SquelchFromRogerByte::Read) ch.squelchMode = getBits(map::kSquelchMode, roger);

    const uint8_t repeater = in[slotIndex(slot::kRepeaterByte)];
    ch.repeaterEnable = getBits(map::kRepeaterEnable, repeater);
    ch.repeaterOffset = getIndex3(map::kRepeaterOffset, repeater);
}

bool writeChannelSlot(const ChannelRecord& channel, std::span<uint8_t, image_map::kSlotSize> out) {
    // The frequency is converted before any byte is written, which is why a failure leaves the
    // slot untouched.
    const auto rx = rxFrequencyToImage(channel.rxFrequency.trimmed());
    if (!rx) return false;
    // The count is stored low byte first: 5523 steps (0x1593) become 0x93 and then 0x15.
    out[slot::kRxSteps] = static_cast<uint8_t>(rx->steps & 0xFF);
    out[slot::kRxSteps + 1] = static_cast<uint8_t>(rx->steps >> 8);
    // The subspan is fixed at compile time to the nine bytes from the mode byte, so
    // writeSlotSettings indexes them from slot byte 4 through slotIndex.
    writeSlotSettings(channel, out.subspan<slot::kModeByte, kSlotSettingsSize>());
    // The fine-step byte is assigned whole, so any other bits it held are cleared.
    out[slot::kFineStepByte] = putBits(map::kFineStep, rx->fineStep ? 1 : 0);
    return true;
}

bool readChannelSlot(std::span<const uint8_t, image_map::kSlotSize> in, ChannelRecord& channel) {
    // The count is read low byte first, the inverse of writeChannelSlot.
    const int steps = in[slot::kRxSteps] | (in[slot::kRxSteps + 1] << 8);
    if (steps == kUnprogrammedSteps) return false;
    const bool fine = getBits(map::kFineStep, in[slot::kFineStepByte]) != 0;
    channel.rxFrequency = rxFrequencyFromImage({static_cast<uint16_t>(steps), fine});
    readSlotSettings(in.subspan<slot::kModeByte, kSlotSettingsSize>(), channel, SquelchFromRogerByte::Read);
    return true;
}

}  // namespace tovel
