#pragma once
// The emulated radio's memory between runs of the simulator: its memory image
// and its information block in one small binary file.
//
//   offset  size   content
//   0       8      "TOVELSIM"
//   8       4      format version (1), little-endian
//   12      4      image size (11264)
//   16      4      information block size (256)
//   20      11264  memory image 0x0000..0x2BFF
//   11284   256    information block 0x3000..0x30FF
//   11540   4      CRC-32 (IEEE) of every byte before it
//
// The file is written to a temporary file beside it and renamed into place, so
// a stopped or crashed simulator leaves the old file or the new one, never half.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "link/memory_image.h"

namespace tovel::sim {

struct RadioState {
    MemoryImage image;
    InfoBlock info;

    bool operator==(const RadioState&) const = default;
};

inline constexpr char kStateMagic[] = "TOVELSIM";  // 8 bytes on disk, no NUL
inline constexpr uint32_t kStateFormatVersion = 1;
inline constexpr int kStateHeaderSize = 20;
inline constexpr int kStateFileSize =
    kStateHeaderSize + image_map::kImageSize + image_map::kInfoBlockSize + 4;

uint32_t crc32(std::span<const uint8_t> bytes);

std::vector<uint8_t> encodeState(const RadioState& state);

struct StateRead {
    enum class Status { Loaded, Missing, Damaged } status = Status::Missing;
    RadioState state;
    std::string problem;  // for Damaged (and an unreadable file): what is wrong, in words
};

// Bytes of a state file. problem says what is wrong without naming a file.
StateRead decodeState(std::span<const uint8_t> bytes);

// Missing when the file does not exist; Damaged when it exists but cannot be
// read or taken, with a problem text that names the file and what is wrong.
StateRead readStateFile(const std::filesystem::path& path);

// Writes atomically (temporary file, then rename); creates the folder when
// needed. Returns an empty text on success, else what went wrong, naming the file.
std::string writeStateFile(const std::filesystem::path& path, const RadioState& state);

}  // namespace tovel::sim
