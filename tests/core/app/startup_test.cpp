/*
 * Tests how start-up turns a program folder into file paths, a locale into an interface language,
 * and VerMain.ini into factory mode, then runs the full sequence that prepareStartupSettings
 * applies to mysetup.ini. The StartupSequence fixture points Settings at a temporary bin folder,
 * so mySetupFile lies in that folder's language subfolder, one level above the program. Each
 * simulated start passes a setup callback that counts its runs, may set a port, and returns
 * whether the user answered. setFolders must run before anything reads a Settings path.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/ini.h"
#include "app/startup.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// The root is the program folder's parent, and a trailing slash is ignored. A path with no parent
// keeps itself: "/" stays "/" and a bare "bin" stays "bin", while "tovel/bin" gives "tovel".
TEST(StartupFolders, InstallationRootIsTheParentOfTheProgramFolder) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/opt/tovel/bin", "/opt/tovel"}, {"/opt/tovel/bin/", "/opt/tovel"},
        {"/bin", "/"},                    {"/", "/"},
        {"bin", "bin"},                   {"tovel/bin", "tovel"},
    };
    for (const auto& [program, root] : cases) EXPECT_EQ(installationRootOf(program).string(), root) << program;

    // The settings and version files sit under the root, but languageFolder stays under the
    // program folder. So "/opt/tovel/bin" gives "/opt/tovel/language/mysetup.ini" yet
    // "/opt/tovel/bin/language".
    Settings settings;
    setFolders(settings, "/opt/tovel/bin");
    EXPECT_EQ(settings.mySetupFile().string(), "/opt/tovel/language/mysetup.ini");
    EXPECT_EQ(settings.versionFile().string(), "/opt/tovel/Version.ini");
    EXPECT_EQ(settings.languageFolder().string(), "/opt/tovel/bin/language");
}

// zh_CN, zh_SG and zh_Hans choose Chinese, while zh_TW and zh_HK do not. Anything after "." or "@"
// in a value does not change the choice, and no variables at all gives English.
TEST(StartupLocale, SimplifiedChineseLocalesChooseChinese) {
    using Vars = std::map<std::string, std::string>;
    const std::vector<std::pair<Vars, int>> cases = {
        {{}, kEnglish},
        {{{"LANG", "zh_CN"}}, kChinese},
        {{{"LANG", "zh_CN.UTF-8"}}, kChinese},
        {{{"LANG", "zh_CN.GB2312"}}, kChinese},
        {{{"LANG", "zh_CN@pinyin"}}, kChinese},
        {{{"LANG", "zh_SG.UTF-8"}}, kChinese},
        {{{"LANG", "zh_Hans"}}, kChinese},
        {{{"LANG", "zh_TW.UTF-8"}}, kEnglish},
        {{{"LANG", "zh_HK"}}, kEnglish},
        {{{"LANG", "C"}}, kEnglish},
        {{{"LANG", "en_US.UTF-8"}}, kEnglish},
        // LC_ALL before LC_MESSAGES before LANG; an empty value does not count.
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, kEnglish},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US"}}, kChinese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}}, kChinese},
    };
    for (const auto& [vars, language] : cases) {
        // Each case reads only its own map through environmentFromMap, so the process's real
        // locale cannot change the outcome.
        LocaleLanguage chosen = languageFromEnvironment(environmentFromMap(vars));
        std::string trace;
        // std::map iterates in key order, so the failure message lists the variables
        // alphabetically rather than in their lookup order.
        for (const auto& [name, value] : vars) trace += name + "=" + value + " ";
        EXPECT_EQ(chosen.uiLanguage, language) << trace;
        EXPECT_EQ(chosen.languageFile, language == kChinese ? "chinese.ini" : "english.ini") << trace;
    }
}

// Only the first 128 bytes of VerMain.ini are read. They must begin with the access string, and
// the rest of them may hold only blanks, NULs or line ends. Bytes past 128 are ignored. In the
// 120-blank case the string crosses the cut and is truncated, so the check fails. An empty file
// gives false, and so does a missing file.
TEST(StartupFactoryMode, VerMainMustHoldTheAccessStringInItsFirst128Bytes) {
    const std::string access = kFactoryAccessString;
    // Pads the access string to exactly 128 bytes, so the window holds nothing but the string and
    // its padding.
    auto padded = [&](char pad) { return access + std::string(128 - access.size(), pad); };
    const std::vector<std::pair<std::string, bool>> cases = {
        {access, true},
        {padded(' '), true},
        {padded('\0'), true},
        {access + std::string(" \0 \0\0", 5), true},
        {access + "\r\n", true},
        {padded(' ') + "anything past 128 bytes", true},
        {"korve-factory-access", false},
        {" " + access, false},
        {access + "X", false},
        {access.substr(0, access.size() - 1), false},
        {std::string(120, ' ') + access, false},  // cut at 128 bytes
        {"", false},
    };
    for (const auto& [contents, factory] : cases) {
        // A fresh folder for each case keeps one case's VerMain.ini from being read by the next.
        TempFolder folder;
        writeFile(folder / "VerMain.ini", contents);
        EXPECT_EQ(readFactoryMode(folder.path()), factory) << '"' << contents << '"';
    }
    TempFolder empty;
    EXPECT_FALSE(readFactoryMode(empty.path()));
}

// An installation root with the program in bin/ and mysetup.ini under language/.
class StartupSequence : public ::testing::Test {
protected:
    TempFolder folder;
    Settings settings;
    int setupRuns = 0;

    // With the program in folder/bin, mySetupFile becomes folder/language/mysetup.ini. The
    // per-case cleanup later removes exactly that folder.
    void SetUp() override { setFolders(settings, folder / "bin"); }

    void install(const std::string& mysetup) { writeFile(settings.mySetupFile(), mysetup); }
    std::string keyValue(const char* key) { return readProfileString(settings.mySetupFile(), "language", key, "<none>"); }

    // Only LANG is supplied. A portChosen of 0 leaves the port as the callback found it, and
    // radioAnswers is what the callback reports as the user's answer.
    bool startProgram(const std::string& lang, bool radioAnswers, int portChosen = 0) {
        return prepareStartupSettings(settings, environmentFromMap({{"LANG", lang}}), [&](Settings& s) {
            ++setupRuns;
            if (portChosen) s.comPort = portChosen;
            return radioAnswers;
        });
    }
};

// A cancelled first run makes start-up return false and keeps firstRun set. The file stays byte
// for byte as installed, even though the callback had already set port 6.
TEST_F(StartupSequence, FirstRunCancelledEndsStartUpAndWritesNothing) {
    const std::string mysetup = "[language]\r\nIsFirstRun=1\r\ncomPort=3\r\nCurrentLanguage=1\r\n";
    install(mysetup);
    EXPECT_FALSE(startProgram("en_US.UTF-8", false, 6));
    EXPECT_EQ(setupRuns, 1);
    EXPECT_TRUE(settings.firstRun);
    EXPECT_EQ(readFile(settings.mySetupFile()), mysetup);
}

TEST_F(StartupSequence, FirstRunAnsweredClearsTheFlagAndKeepsTheLocalesLanguage) {
    // The text "True" counts as a first run, just as "1" does.
    install("[language]\r\nIsFirstRun=True\r\ncomPort=3\r\nCurrentLanguage=1\r\n");
    EXPECT_TRUE(startProgram("zh_CN.UTF-8", true, 6));
    EXPECT_EQ(setupRuns, 1);
    EXPECT_FALSE(settings.firstRun);
    EXPECT_EQ(settings.comPort, 6);
    EXPECT_EQ(settings.uiLanguage, kChinese);  // "CurrentLanguage" is not read on a first run
    EXPECT_EQ(settings.languageFile, "chinese.ini");
    // The rewrite keeps the file's CRLF line ends. kChinese is stored as 2, replacing the stored 1
    // with the locale's choice.
    EXPECT_EQ(readFile(settings.mySetupFile()), "[language]\r\nIsFirstRun=0\r\ncomPort=6\r\nCurrentLanguage=2\r\n");
}

// CurrentLanguage may hold any number, and it is kept and written back unchanged, but only 1 and 2
// pick the language file; any other value leaves that choice to the locale. A stored "1" under a
// Chinese locale still gives english.ini, and " 2 " parses as 2 once trimmed. IsFirstRun=0 means
// the setup callback never runs.
TEST_F(StartupSequence, CurrentLanguageIsKeptButOnlyOneAndTwoPickTheFile) {
    struct Case {
        const char* stored;
        const char* lang;
        int uiLanguage;
        const char* languageFile;
    };
    const std::vector<Case> cases = {
        {"3", "zh_CN.UTF-8", 3, "chinese.ini"},
        {"3", "en_GB.UTF-8", 3, "english.ini"},
        {"1", "zh_CN.UTF-8", 1, "english.ini"},
        {" 2 ", "en_GB.UTF-8", 2, "chinese.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.lang);
        install(std::string("[language]\nIsFirstRun=0\ncomPort=2\nCurrentLanguage=") + c.stored + "\n");
        ASSERT_TRUE(startProgram(c.lang, true));
        EXPECT_EQ(settings.uiLanguage, c.uiLanguage);
        EXPECT_EQ(settings.languageFile, c.languageFile);
        // The caption language always follows the locale, whatever the file stores.
        EXPECT_EQ(settings.captionLanguage, languageOfLocale(c.lang).uiLanguage);
        EXPECT_EQ(keyValue("CurrentLanguage"), std::to_string(c.uiLanguage));
        EXPECT_EQ(keyValue("comPort"), "2");
    }
    EXPECT_EQ(setupRuns, 0);
}

// When a value is missing or unusable, comPort becomes 1 and the language comes from the locale,
// which is Chinese here. A file that is missing, empty or unparsable does not count as a first
// run. Port 0 and port 70000 both fall back to 1, and CurrentLanguage=65537 falls back to the
// locale.
TEST_F(StartupSequence, MissingOrUnreadableValuesGiveTheDefaults) {
    struct Case {
        const char* name;
        const char* mysetup;  // nullptr: no file
        int comPort;
        int uiLanguage;
    };
    const std::vector<Case> cases = {
        {"no file", nullptr, 1, kChinese},
        {"empty section", "[language]\n", 1, kChinese},
        {"not numbers", "[language]\nIsFirstRun=yes\ncomPort=COM3\nCurrentLanguage=en\n", 1, kChinese},
        {"empty values", "[language]\nIsFirstRun=\ncomPort=\nCurrentLanguage=\n", 1, kChinese},
        {"no usable port", "[language]\nIsFirstRun=false\ncomPort=0\nCurrentLanguage=1\n", 1, kEnglish},
        {"out of range", "[language]\nIsFirstRun=0\ncomPort=70000\nCurrentLanguage=65537\n", 1, kChinese},
        {"other section only", "[settings]\nIsFirstRun=1\ncomPort=5\n", 1, kChinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the folder gives the "no file" case a truly absent mysetup.ini rather than the
        // previous case's file.
        std::filesystem::remove_all(folder / "language");
        if (c.mysetup) install(c.mysetup);
        // Presetting port 9 shows that the value read from the file, or the default 1, replaces
        // whatever Settings held before.
        settings.comPort = 9;
        ASSERT_TRUE(startProgram("zh_CN.UTF-8", true));
        EXPECT_FALSE(settings.firstRun);
        EXPECT_EQ(settings.comPort, c.comPort);
        EXPECT_EQ(settings.uiLanguage, c.uiLanguage);
        // The resolved values are written back even when no file existed before the start.
        EXPECT_EQ(keyValue("comPort"), std::to_string(c.comPort));
        EXPECT_EQ(keyValue("CurrentLanguage"), std::to_string(c.uiLanguage));
    }
    EXPECT_EQ(setupRuns, 0);
}

}  // namespace
}  // namespace tovel
