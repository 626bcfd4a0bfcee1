/*
 * Tests the INI helpers against Windows profile-file rules. Reading matches section and key names
 * without regard to case or surrounding blanks, strips one pair of quotes, and splits at the first
 * "=". A missing file, section or key gives back the fallback. Writing edits a value in place,
 * appends missing keys and sections in the file's own line-end style, creates the file and its
 * folders, and refuses names or values it cannot store; removeProfileKey deletes a single key
 * line. Every test uses a fresh TempFolder and compares whole files byte for byte, so the BOM,
 * comments and spacing are shown to survive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/ini.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// A settings file as installed: BOM before the first header, comments, odd
// spacing and case, a commented-out key, a value holding "=".
std::string installedFile(const std::string& eol) {
    // One layout is built for both line-end styles. The BOM must not hide the first header, "Lone"
    // holds a single quote character, and the blank line separates the two sections.
    return "\xEF\xBB\xBF[Language]" + eol +           //
           "; written by the installer" + eol +       //
           "  ComPort =  3  " + eol +                 //
           "IsFirstRun=" + eol +                      //
           "Quoted = \"  spaced  \"" + eol +          //
           "Lone=\"" + eol +                          //
           "Equation=a=b=c" + eol +                   //
           ";CurrentLanguage=9" + eol +               //
           eol +                                      //
           "[ Other ]" + eol +                        //
           "comPort=7" + eol;
}

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(readProfileString, FollowsTheWindowsRulesWithCrLfAndLf) {
    const std::vector<ReadCase> cases = {
        {"language", "comport", "3"},              // names without regard to case, blanks cut
        {"LANGUAGE", "isfirstrun", ""},            // present but empty: not the fallback
        {"Language", "Quoted", "  spaced  "},      // quotes removed, blanks inside kept
        {"Language", "Lone", "\""},                // a single quote character is no pair
        {"Language", "Equation", "a=b=c"},         // split at the first "="
        {"Language", "CurrentLanguage", "<none>"}, // commented out
        {"Language", "; written by the installer", "<none>"},
        {"other", "COMPORT", "7"},                 // blanks inside the brackets cut
        {"Other", "IsFirstRun", "<none>"},         // keys belong to their own section
        {"Missing", "comPort", "<none>"},
    };
    // Both line ends are checked, because a carriage return left on a value would make every CRLF
    // comparison fail.
    for (std::string eol : {"\r\n", "\n"}) {
        TempFolder folder;
        writeFile(folder / "mysetup.ini", installedFile(eol));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + (eol == "\n" ? " LF" : " CRLF"));
            EXPECT_EQ(readProfileString(folder / "mysetup.ini", c.section, c.key, "<none>"), c.expected);
        }
    }
}

// The fallback is returned for an absent file, absent parent folders, a path that is a folder, and
// an empty file.
TEST(readProfileString, GivesTheFallbackWithoutAReadableFile) {
    TempFolder folder;
    EXPECT_EQ(readProfileString(folder / "absent.ini", "language", "comPort", "1"), "1");
    EXPECT_EQ(readProfileString(folder / "no" / "such" / "file.ini", "language", "comPort", ""), "");
    EXPECT_EQ(readProfileString(folder.path(), "language", "comPort", "x"), "x");  // a folder
    writeFile(folder / "empty.ini", "");
    EXPECT_EQ(readProfileString(folder / "empty.ini", "language", "comPort", "x"), "x");
}

// A replacement keeps the key's name and the blanks up to the value, but the old value and its
// trailing blanks are replaced. So "  ComPort =  3  " becomes "  ComPort =  12". The value "x=y"
// is stored whole, since only the first "=" splits a line.
TEST(writeProfileString, ReplacesInPlaceKeepingEveryOtherByte) {
    TempFolder folder;
    const auto file = folder / "mysetup.ini";
    writeFile(file, installedFile("\r\n"));

    ASSERT_TRUE(writeProfileString(file, "LANGUAGE", "comport", "12"));
    ASSERT_TRUE(writeProfileString(file, "language", "IsFirstRun", "0"));
    ASSERT_TRUE(writeProfileString(file, "Other", "comPort", "x=y"));

    std::string expected = installedFile("\r\n");
    expected.replace(expected.find("  ComPort =  3  "), 16, "  ComPort =  12");
    expected.replace(expected.find("IsFirstRun="), 11, "IsFirstRun=0");
    expected.replace(expected.find("comPort=7"), 9, "comPort=x=y");
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(readProfileString(file, "other", "comport", ""), "x=y");
}

// Removing a key deletes its whole line, line end included. A key that exists only in a comment, a
// missing section, or a missing file all succeed and change nothing.
TEST(removeProfileKey, TakesOutOnlyThatKeyAndLeavesAMissingOneAlone) {
    TempFolder folder;
    const auto file = folder / "mysetup.ini";
    writeFile(file, installedFile("\r\n"));

    ASSERT_TRUE(removeProfileKey(file, "language", "comport"));
    ASSERT_TRUE(removeProfileKey(file, "other", "comPort")) << "the file's last line";
    ASSERT_TRUE(removeProfileKey(file, "language", "CurrentLanguage")) << "only a comment holds it";
    ASSERT_TRUE(removeProfileKey(file, "missing", "comPort"));

    std::string expected = installedFile("\r\n");
    // The 16-character line plus its CRLF makes 18 bytes; on the next line, 9 plus 2 makes 11.
    expected.erase(expected.find("  ComPort =  3  \r\n"), 18);
    expected.erase(expected.find("comPort=7\r\n"), 11);
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(readProfileString(file, "language", "comPort", "gone"), "gone");

    const auto absent = folder / "absent.ini";
    EXPECT_TRUE(removeProfileKey(absent, "text", "codepage"));
    EXPECT_FALSE(std::filesystem::exists(absent)) << "removing from no file makes none";
}

// A new key goes right after its section's last non-blank line, so blank lines stay between
// sections. If the file ends without a line end, one is added first. A new section is appended
// after a blank line. Line ends copy the file's style, and an empty file gets LF. Section "A"
// matches "[a]".
TEST(writeProfileString, AppendsMissingKeysAndSectionsInTheFilesLineEnds) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"key at the end of its section, before the blank lines",
         "[a]\r\nx=1\r\n\r\n\r\n[b]\r\ny=2\r\n", "A", "z", "[a]\r\nx=1\r\nz=3\r\n\r\n\r\n[b]\r\ny=2\r\n"},
        {"key into the last section, file ending without a line end",
         "[a]\nx=1\n[b]\ny=2", "b", "z", "[a]\nx=1\n[b]\ny=2\nz=3\n"},
        {"key into an empty section", "[a]\n\n[b]\n", "a", "z", "[a]\nz=3\n\n[b]\n"},
        {"section at the end", "; top\r\n[a]\r\nx=1\r\n", "language", "z",
         "; top\r\n[a]\r\nx=1\r\n\r\n[language]\r\nz=3\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[a]\nx=1\n", "a", "x", "\xEF\xBB\xBF[a]\nx=3\n"},
        {"empty file", "", "a", "z", "[a]\nz=3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeFile(folder / "f.ini", c.before);
        ASSERT_TRUE(writeProfileString(folder / "f.ini", c.section, c.key, "3"));
        EXPECT_EQ(readFile(folder / "f.ini"), c.after);
    }
}

// The key is written into the section it creates, with LF ends. Afterwards the folder holds only
// the settings file, so no temporary file remains.
TEST(writeProfileString, CreatesTheFileAndItsFoldersAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "root" / "language" / "mysetup.ini";
    ASSERT_TRUE(writeProfileString(file, "language", "comPort", "4"));
    ASSERT_TRUE(writeProfileString(file, "language", "CurrentLanguage", "2"));
    EXPECT_EQ(readFile(file), "[language]\ncomPort=4\nCurrentLanguage=2\n");

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"mysetup.ini"});
}

TEST(writeProfileString, KeepsLongValues) {
    TempFolder folder;
    // A '!' at the end shows that none of the 1500 characters is cut off.
    std::string value(1500, 'v');
    value.back() = '!';
    ASSERT_TRUE(writeProfileString(folder / "f.ini", "Msg", "9033", value));
    EXPECT_EQ(readProfileString(folder / "f.ini", "Msg", "9033", ""), value);
}

// Refused are: values with a line break or NUL; section names that are empty or hold "]"; key
// names that hold "=", start with ";" or are only blank. Also refused: a path that is a folder or
// whose parent is a file. Each refusal returns false and leaves existing bytes untouched.
TEST(writeProfileString, RefusesWhatItCannotStoreAndLeavesTheFileAlone) {
    TempFolder folder;
    const auto file = folder / "f.ini";
    const std::string original = "[a]\r\nx=1\r\n";
    writeFile(file, original);
    writeFile(folder / "plain", "not a folder");

    EXPECT_FALSE(writeProfileString(file, "a", "x", "two\r\nlines"));
    EXPECT_FALSE(writeProfileString(file, "a", "x", std::string("nul\0inside", 10)));
    EXPECT_FALSE(writeProfileString(file, "a]", "x", "1"));
    EXPECT_FALSE(writeProfileString(file, "a", "x=y", "1"));
    EXPECT_FALSE(writeProfileString(file, "a", ";x", "1"));
    EXPECT_FALSE(writeProfileString(file, "", "x", "1"));
    EXPECT_FALSE(writeProfileString(file, "a", " ", "1"));
    EXPECT_EQ(readFile(file), original);

    EXPECT_FALSE(writeProfileString(folder.path(), "a", "x", "1"));               // a folder
    EXPECT_FALSE(writeProfileString(folder / "plain" / "f.ini", "a", "x", "1"));  // parent is a file
    EXPECT_EQ(readFile(folder / "plain"), "not a folder");
}

// Writing through a symlink updates the target, and the link stays a link rather than becoming a
// copy.
TEST(writeProfileString, WritesThroughALinkToTheSettingsFile) {
    TempFolder folder;
    writeFile(folder / "real.ini", "[a]\nx=1\n");
    std::filesystem::create_symlink(folder / "real.ini", folder / "link.ini");
    ASSERT_TRUE(writeProfileString(folder / "link.ini", "a", "x", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(readFile(folder / "real.ini"), "[a]\nx=2\n");
}

}  // namespace
}  // namespace tovel
