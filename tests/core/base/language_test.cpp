/*
 * Tests text lookup by numeric id. languageSection maps an id to the INI section for its range,
 * and LanguageTable reads "id=text" from the current language file in a language folder. The file
 * is read again on each lookup, so edits and setFileName take effect at once. This also holds
 * through a TextLookup obtained earlier.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/prompt.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Each range is pinned at its lower bound or its last id. Every id below 9000, negatives and
// INT_MIN included, falls in OTHER, and every id from 32000 up falls in Others.
TEST(languageSection, EachRangeStartsAtItsLowerBound) {
    const std::vector<std::pair<int, const char*>> cases = {
        {INT_MIN, "OTHER"}, {-1, "OTHER"},       {0, "OTHER"},         {8999, "OTHER"},
        {9000, "Msg"},      {9999, "Msg"},       {10000, "Menu"},      {12000, "Main"},
        {14999, "ChannelInfo"}, {15000, "ChannelEdit"}, {29000, "TONETIPS"}, {30999, "GroupName"},
        {31999, "ResetMode"}, {32000, "Others"}, {INT_MAX, "Others"},
    };
    for (const auto& [id, section] : cases) EXPECT_EQ(languageSection(id), section) << id;
}

class LanguageTableTest : public ::testing::Test {
protected:
    TempFolder folder;
    void install(const std::string& fileName, const std::string& bytes) {
        writeFile(folder / "language" / fileName, bytes);
    }
};

// Leading blanks and a surrounding pair of quotes are removed. An empty value, an absent id, an
// absent section and a file that is not installed all give "".
TEST_F(LanguageTableTest, LooksTextsUpByIdWithLeadingBlanksRemoved) {
    install("english.ini",
            "[Msg]\r\n9033=   Save changes?\r\n9034=\r\n9036=\"  Quoted\"\r\n"
            "[OTHER]\r\n-5=negative\r\n5=five\r\n[Main]\r\n12000=Tovel CPS\r\n");
    LanguageTable table(folder / "language", "english.ini");
    EXPECT_EQ(table.text(9033), "Save changes?");
    EXPECT_EQ(table.text(9036), "Quoted");
    EXPECT_EQ(table.text(12000), "Tovel CPS");
    EXPECT_EQ(table.text(5), "five");
    EXPECT_EQ(table.text(-5), "negative");
    EXPECT_EQ(table.text(9034), "");   // present, empty
    EXPECT_EQ(table.text(9035), "");   // absent
    EXPECT_EQ(table.text(15000), "");  // section absent

    table.setFileName("chinese.ini");  // not installed
    EXPECT_EQ(table.text(9033), "");
}

// The lookup made before the rewrite sees the new text and the switched file, so it reads through
// the table rather than keeping a copy.
TEST_F(LanguageTableTest, ReadsTheFileAtEveryLookupAndFollowsALanguageSwitch) {
    install("english.ini", "[Msg]\n9000=Old\n");
    install("chinese.ini", "[Msg]\n9000=\xE4\xB8\xAD\xE6\x96\x87\n");
    LanguageTable table(folder / "language", "english.ini");
    TextLookup lookup = table.lookup();
    EXPECT_EQ(lookup(9000), "Old");

    install("english.ini", "[Msg]\n9000=New\n");
    EXPECT_EQ(table.text(9000), "New");

    table.setFileName("chinese.ini");
    EXPECT_EQ(lookup(9000), "\xE4\xB8\xAD\xE6\x96\x87");
}

}  // namespace
}  // namespace tovel
