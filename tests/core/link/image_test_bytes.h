#pragma once
// Writing bytes into an image by hand, at literal addresses.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "link/memory_image.h"

namespace tovel::image_bytes {

inline void putBits(MemoryImage& image, int address, std::initializer_list<int> bytes) {
    for (int b : bytes) image[address++] = static_cast<uint8_t>(b);
}

inline void putText(MemoryImage& image, int address, std::string_view text) {
    for (char c : text) image[address++] = static_cast<uint8_t>(c);
}

inline void fillBytes(MemoryImage& image, int from, int to, uint8_t value) {  // [from, to]
    for (int a = from; a <= to; ++a) image[a] = value;
}

// A programmed slot: frequency as a count of 5 kHz steps, the other bytes cleared.
inline void putSlot(MemoryImage& image, int address, int steps) {
    putBits(image, address, {steps & 0xFF, steps >> 8, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF});
}

}  // namespace tovel::image_bytes
