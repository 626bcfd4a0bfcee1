#pragma once
// One channel in its radio form: the 16-byte slot, and the nine settings bytes
// (slot bytes 4..12) that the common channel shares with it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/records.h"
#include "link/image_map.h"

namespace tovel {

inline constexpr std::size_t kSlotSettingsSize = image_map::kCommonChannel.length;  // bytes 4..12

// Receive frequency as the radio holds it: a count of 5 kHz steps and the flag for a
// frequency 1.25 kHz above a 10 kHz multiple.
struct RxFrequencyImage {
    uint16_t steps = 0;
    bool fineStep = false;
    bool operator==(const RxFrequencyImage&) const = default;
};

// "02761500" gives 5523 steps; "02760125" gives 5520 steps with the fine-step flag.
// Nothing when the text does not start with six digits or the count does not fit 16 bits.
std::optional<RxFrequencyImage> rxFrequencyToImage(std::string_view stored);
// Always eight digits: 5523 gives "02761500", 5520 with the flag "02760125".
std::string rxFrequencyFromImage(const RxFrequencyImage& image);

// Tone index 0..264 to type (0 off, 1 CTCSS, 2 DCS normal, 3 DCS inverted) and number.
struct ToneImage {
    uint8_t type = 0;
    uint8_t number = 0;
    bool operator==(const ToneImage&) const = default;
};
// An index outside 0..264 is sent as no tone.
ToneImage toneToImage(int toneIndex);
// Only the low four bits of the type byte count. An unknown type, or a number beyond
// the tones of its type, gives 0 (no tone).
int toneFromImage(uint8_t typeByte, uint8_t number);

// Slot bytes 4..12. Values wider than their bits are cut to them.
void writeSlotSettings(const ChannelRecord& channel, std::span<uint8_t, kSlotSettingsSize> out);
// Reads what the bytes carry and leaves every other field of the channel alone. Channels
// take the squelch mode from the high nibble of the roger-beep byte; the common channel
// does not. A two-bit index holding 3 (which no list offers) reads as 0.
enum class SquelchFromRogerByte { Read, Ignore };
void readSlotSettings(std::span<const uint8_t, kSlotSettingsSize> in, ChannelRecord& channel,
                      SquelchFromRogerByte squelch);

// The whole slot: bytes 0-1 and 4-13; bytes 2-3 and 14-15 are left alone. False, with the
// slot untouched, when the receive frequency cannot be put in the radio's form.
bool writeChannelSlot(const ChannelRecord& channel, std::span<uint8_t, image_map::kSlotSize> slot);
// False, with the channel untouched, when the slot was never programmed (its frequency
// bytes are 0xFFFF).
bool readChannelSlot(std::span<const uint8_t, image_map::kSlotSize> slot, ChannelRecord& channel);

}  // namespace tovel
