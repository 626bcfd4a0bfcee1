// Settings files of any content: reading never fails, and a write keeps every
// other key readable with its old value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/ini.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

namespace fs = std::filesystem;

TEST(IniFuzz, WritesKeepOtherKeysWhateverTheFileHolds) {
    testing::TempFolder folder;
    const fs::path file = folder / "fuzz.ini";
    std::mt19937 rng(7);
    const std::string alphabet = "[]=; \t\r\nabcAB01\"\x00\xff";
    for (int round = 0; round < 300; ++round) {
        // Each round starts from valid text with two sections and inserts up to 39 characters from
        // the alphabet at random places.
        std::string text = "[language]\nIsFirstRun=1\ncomPort=3\n[other]\nkey=value\n";
        const int noise = static_cast<int>(rng() % 40);
        for (int i = 0; i < noise; ++i)
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(rng() % (text.size() + 1)),
                        alphabet[rng() % alphabet.size()]);
        std::ofstream(file, std::ios::binary) << text;

        // The noise may break these keys, so the values read before the write, even the "?"
        // fallback, are only required to stay the same after it.
        const std::string port = readProfileString(file, "language", "comPort", "?");
        const std::string other = readProfileString(file, "other", "key", "?");
        // Writing a new key must succeed whatever the file holds, and reads back with the written
        // value.
        ASSERT_TRUE(writeProfileString(file, "language", "CurrentLanguage", "2")) << "round " << round;
        EXPECT_EQ(readProfileString(file, "language", "CurrentLanguage", ""), "2") << "round " << round;
        EXPECT_EQ(readProfileString(file, "language", "comPort", "?"), port) << "round " << round;
        EXPECT_EQ(readProfileString(file, "other", "key", "?"), other) << "round " << round;
    }
}

}  // namespace
}  // namespace tovel
