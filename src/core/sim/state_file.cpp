/*
 * Saves and loads the emulated radio's image and information block as one fixed-size file.
 * encodeState lays out the magic, three little-endian header words, the image, the information
 * block and a CRC-32 over all of it. decodeState checks those parts in the same order and copies
 * the two areas out. readStateFile and writeStateFile wrap them with the file system; the writer
 * writes a temporary file and renames it over the target.
 */
#include "sim/state_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace tovel::sim {

namespace {

namespace fs = std::filesystem;

constexpr int kMagicSize = 8;
// Offsets of the two areas and of the checksum in the file. The asserts tie them to kStateFileSize
// and to the magic's 8 characters plus its NUL.
constexpr int kImageAt = kStateHeaderSize;
constexpr int kInfoAt = kImageAt + image_map::kImageSize;
constexpr int kCrcAt = kInfoAt + image_map::kInfoBlockSize;
static_assert(kCrcAt + 4 == kStateFileSize);
static_assert(sizeof(kStateMagic) == kMagicSize + 1);

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    // Least significant byte first.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t getU32(std::span<const uint8_t> bytes, int at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[static_cast<std::size_t>(at + i)]) << (8 * i);
    return v;
}

StateRead Damaged(std::string problem) {
    StateRead r;
    r.status = StateRead::Status::Damaged;
    r.problem = std::move(problem);
    return r;
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        // This is the bitwise CRC-32 with the reflected IEEE polynomial. 0u - (crc & 1) is all
        // ones when the low bit is set and zero otherwise, so the polynomial is XORed in without a
        // branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<uint8_t> encodeState(const RadioState& state) {
    std::vector<uint8_t> out(kStateMagic, kStateMagic + kMagicSize);
    out.reserve(kStateFileSize);
    putU32(out, kStateFormatVersion);
    putU32(out, image_map::kImageSize);
    putU32(out, image_map::kInfoBlockSize);
    out.insert(out.end(), state.image.bytes.begin(), state.image.bytes.end());
    out.insert(out.end(), state.info.bytes.begin(), state.info.bytes.end());
    // The checksum covers everything written so far: the magic, the header, the image and the
    // information block.
    putU32(out, crc32(out));
    return out;
}

StateRead decodeState(std::span<const uint8_t> bytes) {
    // The 20-byte minimum lets the header words be read before the full length is checked.
    if (bytes.size() < static_cast<std::size_t>(kStateHeaderSize) ||
        !std::equal(bytes.begin(), bytes.begin() + kMagicSize, kStateMagic))
        return Damaged("it is not a radio simulator state file");
    const uint32_t version = getU32(bytes, 8);
    if (version != kStateFormatVersion)
        return Damaged("it has format version " + std::to_string(version) + ", this simulator reads version " +
                       std::to_string(kStateFormatVersion));
    const uint32_t imageSize = getU32(bytes, 12);
    const uint32_t infoSize = getU32(bytes, 16);
    // Sizes are checked before the length, so a file of another layout gets a message about its
    // sizes rather than only about its length.
    if (imageSize != image_map::kImageSize || infoSize != image_map::kInfoBlockSize)
        return Damaged("it holds an image of " + std::to_string(imageSize) + " bytes and an information block of " +
                       std::to_string(infoSize) + " bytes; the radio has " + std::to_string(image_map::kImageSize) +
                       " and " + std::to_string(image_map::kInfoBlockSize));
    if (bytes.size() != static_cast<std::size_t>(kStateFileSize))
        return Damaged("it is " + std::to_string(bytes.size()) + " bytes long instead of " +
                       std::to_string(kStateFileSize) + (bytes.size() < static_cast<std::size_t>(kStateFileSize) ? " (cut short)" : ""));
    // The length is exact by now, so kCrcAt points at the stored checksum.
    if (getU32(bytes, kCrcAt) != crc32(bytes.first(kCrcAt)))
        return Damaged("its checksum does not match its content");

    StateRead r;
    r.status = StateRead::Status::Loaded;
    std::copy_n(bytes.begin() + kImageAt, image_map::kImageSize, r.state.image.bytes.begin());
    std::copy_n(bytes.begin() + kInfoAt, image_map::kInfoBlockSize, r.state.info.bytes.begin());
    return r;
}

StateRead readStateFile(const fs::path& path) {
    std::error_code ec;
    // A missing file returns the default Missing status. If exists itself failed, ec is set and
    // the next check reports the path as unusable.
    if (!fs::exists(path, ec) && !ec) return {};
    if (!fs::is_regular_file(path, ec)) return Damaged(path.string() + " cannot be used: it is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Damaged(path.string() + " cannot be opened for reading");
    // Read at most one byte more than a state file holds: enough to tell it is too long.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(kStateFileSize) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return Damaged(path.string() + " cannot be read");
    // A short file sets eof and fail but not bad, so gcount gives what was read. A longer file
    // yields kStateFileSize + 1 bytes, which decodeState reports as the wrong length without "(cut
    // short)".
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    StateRead r = decodeState(bytes);
    if (r.status == StateRead::Status::Damaged) r.problem = path.string() + " cannot be used: " + r.problem;
    return r;
}

std::string writeStateFile(const fs::path& path, const RadioState& state) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    fs::path temporary = path;
    // The random suffix makes a clash with another temporary file of the same target unlikely.
    temporary += ".tmp-" + std::to_string(std::random_device{}());
    const std::vector<uint8_t> bytes = encodeState(state);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + temporary.string();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing first makes write errors show in the stream state before the check; on failure
        // the partial temporary file is removed.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return "cannot write " + temporary.string() + " (disk full?)";
        }
    }
    // rename replaces an existing file at path. If it fails, the temporary file is removed and the
    // old file stays.
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot replace " + path.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace tovel::sim
