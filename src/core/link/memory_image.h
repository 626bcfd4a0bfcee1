#pragma once
// The program's copy of the radio's memory and of its information block. A link
// session owns one of each; they keep their content between operations, so a
// write sends back whatever the encoder did not set from the last read.
#include <array>
#include <cstdint>
#include <span>

#include "link/image_map.h"

namespace tovel {

struct MemoryImage {
    std::array<uint8_t, image_map::kImageSize> bytes{};  // 0x00 until the first read

    uint8_t& operator[](int address) { return bytes[static_cast<std::size_t>(address)]; }
    uint8_t operator[](int address) const { return bytes[static_cast<std::size_t>(address)]; }

    std::span<uint8_t> area(const image_map::Area& a) {
        return std::span<uint8_t>(bytes).subspan(static_cast<std::size_t>(a.address),
                                                 static_cast<std::size_t>(a.length));
    }
    std::span<const uint8_t> area(const image_map::Area& a) const {
        return std::span<const uint8_t>(bytes).subspan(static_cast<std::size_t>(a.address),
                                                       static_cast<std::size_t>(a.length));
    }
    void fill(const image_map::Area& a, uint8_t value) {
        for (uint8_t& b : area(a)) b = value;
    }

    // Before a memory read or write: the channel area up to 0x243F becomes 0xFF.
    void prefillForTransfer() { fill(image_map::kTransferPrefill, 0xFF); }

    // Transfer block i (0..703): 16 bytes at 16 i.
    std::span<uint8_t, image_map::kTransferBlockSize> block(int index) {
        return std::span<uint8_t, image_map::kTransferBlockSize>(
            bytes.data() + static_cast<std::size_t>(index) * image_map::kTransferBlockSize,
            image_map::kTransferBlockSize);
    }

    bool operator==(const MemoryImage&) const = default;
};
static_assert(sizeof(MemoryImage::bytes) == 11264);

// Radio addresses 0x3000..0x30FF.
struct InfoBlock {
    std::array<uint8_t, image_map::kInfoBlockSize> bytes{};

    uint8_t& operator[](int offset) { return bytes[static_cast<std::size_t>(offset)]; }
    uint8_t operator[](int offset) const { return bytes[static_cast<std::size_t>(offset)]; }

    bool operator==(const InfoBlock&) const = default;
};
static_assert(sizeof(InfoBlock::bytes) == 256);

}  // namespace tovel
