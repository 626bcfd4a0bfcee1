// The simulator's state file: what it writes comes back byte for byte, and a
// file that is not exactly what it wrote is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>


#include "support/temp_folder.h"
#include "sim/state_file.h"

namespace tovel::sim {
namespace {

namespace fs = std::filesystem;

// Image bytes are i*7+3 and info bytes are 255-i, both cut to a byte, so a shifted or swapped byte
// changes what is read back.
RadioState patternState() {
    RadioState s;
    for (std::size_t i = 0; i < s.image.bytes.size(); ++i) s.image.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    for (std::size_t i = 0; i < s.info.bytes.size(); ++i) s.info.bytes[i] = static_cast<uint8_t>(255 - i);
    return s;
}

class StateFileTest : public ::testing::Test {
protected:
    // The state folder does not exist yet, so writing must create it.
    void SetUp() override {
        dir = folder.path() / "state";
    }

    // Bytes are written exactly as given, bypassing the encoder, so damaged files can be built.
    void writeRaw(const fs::path& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }

    testing::TempFolder folder;
    fs::path dir;
};

// 0xCBF43926 is the standard CRC-32 check value for "123456789".
TEST(crc32, MatchesTheStandardCheckValue) {
    constexpr std::string_view text = "123456789";
    EXPECT_EQ(crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), 0xCBF43926u);
}

// Writing twice to the same path shows that the file is replaced. The parent folder then holds one
// entry, so no temporary file remains.
TEST_F(StateFileTest, WrittenStateReadsBackIntoANewFolderWithNoTemporaryLeft) {
    const fs::path path = dir / "deep" / "radio.state";
    const RadioState state = patternState();
    ASSERT_EQ(writeStateFile(path, state), "");
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(kStateFileSize));

    RadioState changed = state;
    changed.image[0x0120] ^= 0xFF;
    ASSERT_EQ(writeStateFile(path, changed), "") << "an existing file is replaced";
    const StateRead read = readStateFile(path);
    ASSERT_EQ(read.status, StateRead::Status::Loaded) << read.problem;
    EXPECT_EQ(read.state, changed);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

// A missing file gives Missing with an empty problem, unlike a damaged one.
TEST_F(StateFileTest, AMissingFileIsNotAnError) {
    const StateRead read = readStateFile(dir / "none.state");
    EXPECT_EQ(read.status, StateRead::Status::Missing);
    EXPECT_EQ(read.problem, "");
}

// Each case changes one part of a good encoding: the magic at byte 0, the format version at byte
// 8, the image size field at byte 13, the length, or a byte covered by the checksum in the image
// or the info block. Every problem must name the file and its reason.
TEST_F(StateFileTest, DamagedFilesAreRefusedWithTheirFileAndReason) {
    const std::vector<uint8_t> good = encodeState(patternState());
    auto with = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a radio simulator state file"},
        {"other magic", with([](auto& b) { b[0] = 'X'; }), "not a radio simulator state file"},
        {"newer format", with([](auto& b) { b[8] = 2; }), "format version 2"},
        {"other image size", with([](auto& b) { b[13] = 0x10; }), "holds an image of"},
        {"cut short", with([](auto& b) { b.resize(b.size() - 100); }), "cut short"},
        {"too long", with([](auto& b) { b.push_back(0); }), "bytes long instead of"},
        {"flipped image byte", with([](auto& b) { b[kStateHeaderSize + 0x0200] ^= 1; }), "checksum"},
        {"flipped info byte", with([](auto& b) { b[kStateFileSize - 10] ^= 0x80; }), "checksum"},
    };
    // The same path is rewritten for every case, so each read sees only that case's bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "radio.state";
        writeRaw(path, c.bytes);
        const StateRead read = readStateFile(path);
        EXPECT_EQ(read.status, StateRead::Status::Damaged);
        EXPECT_NE(read.problem.find(path.string()), std::string::npos) << read.problem;
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
    }
}

// A folder at the file's path is reported as Damaged on read and as an error naming the path on
// write, and the folder is left in place.
TEST_F(StateFileTest, AFolderWhereTheFileShouldBeIsReportedNotThrown) {
    const fs::path path = dir / "radio.state";
    fs::create_directories(path);
    EXPECT_EQ(readStateFile(path).status, StateRead::Status::Damaged);
    const std::string error = writeStateFile(path, patternState());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace tovel::sim
