// The staged installation tree: the settings files, the templates a new
// document starts from and the pictures, as the programs find them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/ini.h"
#include "base/text.h"
#include "document/channel_table.h"
#include "document/document_files.h"
#include "install_paths.h"
#include "link/image_codec.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

using testing::stagedInstallationRoot;
using testing::findProgramFolder;

TEST(InstalledSettings, VersionIniAcceptsTheProgramsOwnDataVersion) {
    const auto file = stagedInstallationRoot() / "Version.ini";
    ASSERT_TRUE(std::filesystem::exists(file));
    const VersionRules rules = VersionRules::loadFrom(file);
    EXPECT_EQ(rules.softVersions.size(), 1u);  // read from the file, not the built-in fallback
    EXPECT_TRUE(rules.IsCompatibleVersion(kDataVersion, kDataVersion));
    EXPECT_FALSE(rules.IsCompatibleVersion(kDataVersion, "V101"));
}

TEST(InstalledSettings, MySetupStartsWithTheFirstRunOnPortOneInEnglish) {
    const auto file = stagedInstallationRoot() / "language" / "mysetup.ini";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readProfileString(file, "language", "IsFirstRun", ""), "1");
    EXPECT_EQ(readProfileString(file, "language", "comPort", ""), "1");
    EXPECT_EQ(readProfileString(file, "language", "CurrentLanguage", ""), "1");
}

// New (the "_NEW" template) and Initialise settings (the plain template).
class InstalledTemplates : public ::testing::TestWithParam<bool> {
protected:
    InstalledTemplates() { session.initialSettings = GetParam(); }

    // Receive frequency of every channel, by number.
    static std::map<int, std::string> frequenciesOf(const Document& document) {
        std::map<int, std::string> rx;
        for (int i = 0; i < channelsInUse(document); ++i)
            EXPECT_TRUE(rx.emplace(document.slots[i].channelNumber, document.slots[i].rxFrequency.trimmed()).second)
                << "channel " << document.slots[i].channelNumber << " twice";
        return rx;
    }

    tovel::testing::ScriptedPrompt prompt;
    Messenger messages{prompt, nullptr};
    VersionRules versions = VersionRules::loadFrom(stagedInstallationRoot() / "Version.ini");
    DocumentSession session;
    DocumentContext ctx{session, messages, versions, findProgramFolder(), [] { return CivilDate{}; }};
};

// "02696500" for 26965 kHz; UK frequencies end in 1.25 kHz.
std::string storedValue(long hertzTimesHundredth) {
    std::string digits = std::to_string(hertzTimesHundredth);
    return std::string(8 - digits.size(), '0') + digits;
}

TEST_P(InstalledTemplates, HoldTheCountryPlansAndTheVfoChannel) {
    createNewDocument(ctx);
    EXPECT_TRUE(prompt.shown.empty());
    const auto rx = frequenciesOf(session.working);
    ASSERT_EQ(rx.size(), 121u);
    EXPECT_EQ(rx.count(521), 1u);
    EXPECT_FALSE(rx.at(521).empty());

    // Group 0 "E": the places where the plan leaves the 10 kHz raster.
    const std::map<int, std::string> european = {
        {1, "02696500"},  {3, "02698500"},  {4, "02700500"},  {7, "02703500"},  {8, "02705500"},
        {11, "02708500"}, {12, "02710500"}, {15, "02713500"}, {16, "02715500"}, {19, "02718500"},
        {20, "02720500"}, {22, "02722500"}, {23, "02725500"}, {24, "02723500"}, {25, "02724500"},
        {26, "02726500"}, {40, "02740500"}};
    for (const auto& [channel, stored] : european) EXPECT_EQ(rx.at(channel), stored) << "E channel " << channel;

    for (int k = 1; k <= 40; ++k) {
        // Group 1 "UK": 27.60125 MHz upwards in 10 kHz steps, kept exactly.
        EXPECT_EQ(rx.at(40 + k), storedValue(2760125 + 1000L * (k - 1))) << "UK channel " << k;
        // Group 2 "PL": each European channel 5 kHz lower.
        EXPECT_EQ(rx.at(80 + k), storedValue(std::stol(rx.at(k)) - 500)) << "PL channel " << k;
    }
}

TEST_P(InstalledTemplates, PlansReachTheRadioUnchanged) {
    createNewDocument(ctx);
    MemoryImage image;
    image.prefillForTransfer();
    encodeImage(session, image);
    DocumentSession radio;
    decodeImage(image, radio);
    auto sent = frequenciesOf(session.working);
    auto read = frequenciesOf(radio.working);
    for (int n = 522; n <= 529; ++n) read.erase(n);  // the memory channels always decode
    EXPECT_EQ(read, sent);
}

INSTANTIATE_TEST_SUITE_P(NewAndInitialise, InstalledTemplates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Initialise" : "New"; });

// Width and height from the frame header of a JPEG file; 0 x 0 when it is none.
std::pair<int, int> jpegSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {0, 0};
    for (std::size_t pos = 2; pos + 9 < b.size() && b[pos] == 0xFF;) {
        const unsigned char marker = b[pos + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {b[pos + 7] << 8 | b[pos + 8], b[pos + 5] << 8 | b[pos + 6]};
        pos += 2 + (b[pos + 2] << 8 | b[pos + 3]);
    }
    return {0, 0};
}

TEST(InstalledPictures, AreJpegPicturesOfTheirSize) {
    struct Case {
        const char* path;
        int width, height;
    };
    // Background tiles: 256 pixels that repeat plus the border the main window drops.
    for (const Case& c : {Case{"PIC/BK_1.jpg", 258, 258}, Case{"PIC/BK_2.jpg", 258, 258},
                          Case{"StartE.jpg", 480, 300}, Case{"StartC.jpg", 480, 300}})
        EXPECT_EQ(jpegSize(findProgramFolder() / c.path), std::make_pair(c.width, c.height)) << c.path;
}

}  // namespace
}  // namespace tovel
