#pragma once
// Small byte rules for the radio's memory and the frames on the line: bytes
// are unsigned 8-bit, words are sent high byte first, and a text field ends at
// its first 0x00 or 0xFF (an erased byte) or at the field's end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tovel {

// value held to 0..255.
constexpr uint8_t clampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The word whose high byte is bytes[at] and low byte bytes[at + 1].
constexpr int highFirstWord(std::span<const uint8_t> bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

// The bytes up to the first 0x00 or 0xFF, as text; all of them when neither comes.
inline std::string textUpToEnd(std::span<const uint8_t> bytes) {
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0x00 || b == 0xFF; });
    return std::string(bytes.begin(), end);
}

// text, cut to the field's length, then pad to the field's end.
inline void putPaddedText(std::span<uint8_t> field, std::string_view text, uint8_t pad) {
    for (std::size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : pad;
}

}  // namespace tovel
