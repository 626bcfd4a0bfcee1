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
static_assert(1 + kCtcssTones + 2 * kDcsCodes == kToneCount);
constexpr int kUnprogrammedSteps = 0xFFFF;

constexpr uint8_t Put(map::Bits bits, int value) {
    const unsigned field = static_cast<unsigned>(value) & ((1u << bits.width) - 1u);
    return static_cast<uint8_t>(field << bits.shift);
}
constexpr int16_t Get(map::Bits bits, uint8_t byte) {
    return static_cast<int16_t>((byte & bits.mask()) >> bits.shift);
}
// A two-bit list index: 3 is offered by no list and reads as the first entry.
constexpr int16_t GetIndex3(map::Bits bits, uint8_t byte) {
    const int16_t value = Get(bits, byte);
    return value == 3 ? 0 : value;
}

// Settings bytes are slot bytes 4..12; index them by slot byte number.
constexpr std::size_t At(int slotByte) {
    return static_cast<std::size_t>(slotByte - map::kCommonChannelFirstSlotByte);
}

}  // namespace

std::optional<RxFrequencyImage> RxFrequencyToImage(std::string_view stored) {
    // The first six digits are the frequency in kHz.
    if (stored.size() < 6) return std::nullopt;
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
    const int steps = kHz / map::kRxStepKHz;
    if (steps >= kUnprogrammedSteps) return std::nullopt;
    image.steps = static_cast<uint16_t>(steps);
    return image;
}

std::string RxFrequencyFromImage(const RxFrequencyImage& image) {
    const long kHz = static_cast<long>(image.steps) * map::kRxStepKHz;
    // In units of 10 Hz; with the flag the frequency is 1.25 kHz above its 10 kHz step.
    const long count = image.fineStep ? (kHz / 10) * 1000 + 125 : kHz * 100;
    char text[16];
    std::snprintf(text, sizeof text, "%08ld", count);
    return text;
}

ToneImage ToneToImage(int toneIndex) {
    if (toneIndex <= 0 || toneIndex >= kToneCount) return {};
    const uint16_t code = ToneToCode(toneIndex);
    return {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF)};
}

int ToneFromImage(uint8_t typeByte, uint8_t number) {
    const int type = Get(map::kToneType, typeByte);
    int tonesOfType = 0;
    if (type == 1) tonesOfType = kCtcssTones;
    else if (type == 2 || type == 3) tonesOfType = kDcsCodes;
    if (number >= tonesOfType) return 0;
    return CodeToTone(type, number);
}

void WriteSlotSettings(const ChannelRecord& ch, std::span<uint8_t, kSlotSettingsSize> out) {
    out[At(slot::kModeByte)] = Put(map::kModulation, ch.modulation) | Put(map::kAmFmLock, ch.amFmLock);
    out[At(slot::kPowerByte)] =
        Put(map::kFmPower4wAllowed, ch.fmPower4wAllowed) | Put(map::kFmPower15wAllowed, ch.fmPower15wAllowed) |
        Put(map::kFmPower55wAllowed, ch.fmPower55wAllowed) | Put(map::kAmPower4wAllowed, ch.amPower4wAllowed) |
        Put(map::kAmPower15wAllowed, ch.amPower15wAllowed) | Put(map::kAmPowerLevel, ch.amPowerLevel) |
        Put(map::kFmPowerLevel, ch.fmPowerLevel);
    const ToneImage rx = ToneToImage(ch.rxTone);
    const ToneImage tx = ToneToImage(ch.txTone);
    out[At(slot::kRxToneType)] = rx.type;
    out[At(slot::kRxToneNumber)] = rx.number;
    out[At(slot::kTxToneType)] = tx.type;
    out[At(slot::kTxToneNumber)] = tx.number;
    out[At(slot::kSignalByte)] = Put(map::kRogerBeepLock, ch.rogerBeepLock) | Put(map::kNbAnl, ch.nbAnl) |
                                 Put(map::kTsqMode, ch.tsqMode) | Put(map::kBusyLockout, ch.busyLockout);
    out[At(slot::kRogerBeepByte)] = ClampByte(ch.rogerBeepEntry);
    out[At(slot::kRepeaterByte)] =
        Put(map::kRepeaterEnable, ch.repeaterEnable) | Put(map::kRepeaterOffset, ch.repeaterOffset);
}

void ReadSlotSettings(std::span<const uint8_t, kSlotSettingsSize> in, ChannelRecord& ch,
                      SquelchFromRogerByte squelch) {
    const uint8_t mode = in[At(slot::kModeByte)];
    ch.modulation = Get(map::kModulation, mode);
    ch.amFmLock = Get(map::kAmFmLock, mode);

    const uint8_t power = in[At(slot::kPowerByte)];
    ch.fmPower4wAllowed = Get(map::kFmPower4wAllowed, power);
    ch.fmPower15wAllowed = Get(map::kFmPower15wAllowed, power);
    ch.fmPower55wAllowed = Get(map::kFmPower55wAllowed, power);
    ch.amPower4wAllowed = Get(map::kAmPower4wAllowed, power);
    ch.amPower15wAllowed = Get(map::kAmPower15wAllowed, power);
    ch.amPowerLevel = Get(map::kAmPowerLevel, power);
    ch.fmPowerLevel = GetIndex3(map::kFmPowerLevel, power);

    ch.rxTone = static_cast<int16_t>(ToneFromImage(in[At(slot::kRxToneType)], in[At(slot::kRxToneNumber)]));
    ch.txTone = static_cast<int16_t>(ToneFromImage(in[At(slot::kTxToneType)], in[At(slot::kTxToneNumber)]));

    const uint8_t signal = in[At(slot::kSignalByte)];
    ch.rogerBeepLock = Get(map::kRogerBeepLock, signal);
    ch.nbAnl = Get(map::kNbAnl, signal);
    ch.tsqMode = Get(map::kTsqMode, signal);
    ch.busyLockout = GetIndex3(map::kBusyLockout, signal);

    const uint8_t roger = in[At(slot::kRogerBeepByte)];
    ch.rogerBeepEntry = Get(map::kRogerBeepEntry, roger);
    if (squelch == SquelchFromRogerByte::Read) ch.squelchMode = Get(map::kSquelchMode, roger);

    const uint8_t repeater = in[At(slot::kRepeaterByte)];
    ch.repeaterEnable = Get(map::kRepeaterEnable, repeater);
    ch.repeaterOffset = GetIndex3(map::kRepeaterOffset, repeater);
}

bool WriteChannelSlot(const ChannelRecord& channel, std::span<uint8_t, image_map::kSlotSize> out) {
    const auto rx = RxFrequencyToImage(channel.rxFrequency.trimmed());
    if (!rx) return false;
    out[slot::kRxSteps] = static_cast<uint8_t>(rx->steps & 0xFF);
    out[slot::kRxSteps + 1] = static_cast<uint8_t>(rx->steps >> 8);
    WriteSlotSettings(channel, out.subspan<slot::kModeByte, kSlotSettingsSize>());
    out[slot::kFineStepByte] = Put(map::kFineStep, rx->fineStep ? 1 : 0);
    return true;
}

bool ReadChannelSlot(std::span<const uint8_t, image_map::kSlotSize> in, ChannelRecord& channel) {
    const int steps = in[slot::kRxSteps] | (in[slot::kRxSteps + 1] << 8);
    if (steps == kUnprogrammedSteps) return false;
    const bool fine = Get(map::kFineStep, in[slot::kFineStepByte]) != 0;
    channel.rxFrequency = RxFrequencyFromImage({static_cast<uint16_t>(steps), fine});
    ReadSlotSettings(in.subspan<slot::kModeByte, kSlotSettingsSize>(), channel, SquelchFromRogerByte::Read);
    return true;
}

}  // namespace tovel
