/*
 * Covers model and band lookups, the check of version texts, the compatibility rules read from a
 * Version.ini file, and the message shown when versions do not match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/text_ids.h"
#include "document/model.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

TEST(ModelNames, TrimBeforeLookingUpAndPassUnknownNamesThrough) {
    // The stored name is padded with a NUL or with blanks. Both forms map to the same display
    // name, and an unknown name comes back trimmed.
    EXPECT_EQ(ModelDisplayName(std::string("KORVE\0  ", 8)), "Tovel");
    EXPECT_EQ(ModelDisplayName("KORVE  "), "Tovel");
    EXPECT_EQ(ModelDisplayName("ZN-306"), "Korven_Bexil");
    EXPECT_EQ(ModelDisplayName("OTHER  "), "OTHER");
    EXPECT_EQ(ModelFamily("Tovel"), "KORVE");
    EXPECT_EQ(ModelFamily("Korven_Bexil"), "ZN-306");
    EXPECT_EQ(ModelFamily("Unknown"), "Unknown");
}

TEST(Bands, CodesTextsAndFamilies) {
    EXPECT_EQ(BandCode("25.615 - 30.105 MHz"), 1);
    EXPECT_EQ(BandCode("450 - 520 MHz"), 32);
    EXPECT_EQ(BandCode("350 - 390 MHz"), 16);
    // A band text must match exactly: one trailing blank gives code 0.
    EXPECT_EQ(BandCode("25.615 - 30.105 MHz "), 0);
    EXPECT_EQ(BandText(1), "25.615 - 30.105 MHz");
    EXPECT_EQ(BandText(32), "");
    // Codes 9 and 14 share a family, as do 1 and 7, but 7 and 8 do not. Code 32 is not in a family
    // even with itself.
    EXPECT_TRUE(SameBandFamily(9, 14));
    EXPECT_TRUE(SameBandFamily(1, 7));
    EXPECT_FALSE(SameBandFamily(7, 8));
    EXPECT_FALSE(SameBandFamily(32, 32));
}

TEST(Versions, VersionTextIsAVAndThreeDigits) {
    struct Case { const char* text; bool valid; };
    // Exactly an upper-case V and three digits. A lower-case v, the letter O in place of a digit,
    // a wrong length or an empty text all fail.
    for (auto [text, valid] : {Case{"V102", true}, Case{"V000", true}, Case{"V999", true},
                               Case{"v102", false}, Case{"V1O2", false}, Case{"V10", false},
                               Case{"V1020", false}, Case{"X102", false}, Case{"", false}})
        EXPECT_EQ(IsVersionText(text), valid) << text;
}

// Each test gets a fresh temporary folder. Write replaces Version.ini with the given text, and a
// test that never writes leaves the file missing.
class VersionIni : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder / "Version.ini";
    void Write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(VersionIni, PairsComeFromTheFirmSection) {
    // Firm entries hold two versions, run together or joined by a dash, possibly followed by
    // blanks. The first argument of IsCompatibleVersion is accepted only with a second it is
    // paired with, so V100 is refused.
    Write("[Version]\nCurrentVersion=V1.02\nSoftVersionCount=1\nFirmVersionCount=2\n"
          "[Soft]\nVersion0=V1.02\n[Firm]\nFirm0=V102V101\nFirm1=V102-V102  \n");
    VersionRules rules = VersionRules::loadFrom(file);
    EXPECT_TRUE(rules.IsCompatibleVersion("V102", "V101"));
    EXPECT_TRUE(rules.IsCompatibleVersion("V102", "V102"));
    EXPECT_FALSE(rules.IsCompatibleVersion("V102", "V100"));
    // Soft entries are kept as written, dots included.
    EXPECT_EQ(rules.softVersions, std::vector<std::string>{"V1.02"});
}

TEST_F(VersionIni, OwnVersionMustBeListedToBeAccepted) {
    Write("[Version]\nSoftVersionCount=0\nFirmVersionCount=1\n[Firm]\nFirm0=V102V101\n");
    // Once Firm entries are read, identical versions get no special treatment and must be listed
    // as a pair.
    EXPECT_FALSE(VersionRules::loadFrom(file).IsCompatibleVersion("V102", "V102"));
}

TEST_F(VersionIni, MissingFileOrBadCountsAcceptOnlyOurOwnVersion) {
    // Without a file, or with counts that are not numbers, the rules accept only a second version
    // equal to the first.
    EXPECT_TRUE(VersionRules::loadFrom(file).IsCompatibleVersion("V102", "V102"));
    Write("[Version]\nSoftVersionCount=x\nFirmVersionCount=\n");
    VersionRules rules = VersionRules::loadFrom(file);
    EXPECT_TRUE(rules.IsCompatibleVersion("V102", "V102"));
    EXPECT_FALSE(rules.IsCompatibleVersion("V102", "V101"));
}

TEST(Versions, MessageNamesBothVersionsDotted) {
    using testing::idText;
    // VersionMessage turns text ids into texts through this lookup. Its third argument picks the
    // wording: 1 names the file's version, 0 the radio's.
    auto lookup = [](int id) { return idText(id); };
    // Versions are shown dotted after the first digit: V102 becomes V1.02 and V205 becomes V2.05.
    const std::string own = "\r\n" + idText(text_id::kVersionOfProgram) + " V1.02";
    EXPECT_EQ(VersionMessage("V102", "V205", 1, lookup),
              idText(text_id::kVersionRejected) + "\r\n" + idText(text_id::kVersionOfFile) + " V2.05" + own);
    EXPECT_EQ(VersionMessage("V102", "V205", 0, lookup),
              idText(text_id::kVersionRejected) + "\r\n" + idText(text_id::kVersionOfRadio) + " V2.05" + own);
}

}  // namespace
}  // namespace tovel
