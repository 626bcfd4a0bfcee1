// Which code page the radio's and the documents' texts are read in.
#include <gtest/gtest.h>

#include <string>

#include "app/text_code_page_choice.h"
#include "base/ini.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// textCodePageForTools applies two rules in order. A recognised [text] codepage value wins, with
// section and key matched without regard to case or surrounding blanks. Otherwise a stored
// CurrentLanguage of 2 chooses GBK even under an English locale, and failing that the locale
// decides. Unknown or empty names count as unset.
TEST(TextCodePageChoice, TheSettingWinsElseTheLanguageDecides) {
    struct Case {
        const char* name;
        const char* mysetup;  // nullptr: no file
        const char* lang;
        TextCodePage expected;
    };
    const Case cases[] = {
        {"no file, Chinese locale", nullptr, "zh_CN.UTF-8", TextCodePage::Gbk},
        {"no file, English locale", nullptr, "en_GB.UTF-8", TextCodePage::Windows1252},
        {"language chosen in the program", "[language]\nCurrentLanguage=2\n", "en_GB.UTF-8", TextCodePage::Gbk},
        {"set, whatever the language", "[language]\nCurrentLanguage=2\n[text]\ncodepage=cp1252\n", "zh_CN.UTF-8",
         TextCodePage::Windows1252},
        {"set in capitals", "[Text]\nCodePage = UTF-8\n", "zh_CN.UTF-8", TextCodePage::Utf8},
        {"unknown name follows the language", "[text]\ncodepage=big5\n", "zh_CN.UTF-8", TextCodePage::Gbk},
        {"empty follows the language", "[text]\ncodepage=\n", "en_US", TextCodePage::Windows1252},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // When no file exists, the choice is treated as if nothing were set.
        const auto file = folder / "language" / "mysetup.ini";
        if (c.mysetup) writeFile(file, c.mysetup);
        EXPECT_EQ(textCodePageForTools(file, environmentFromMap({{"LANG", c.lang}})), c.expected) << c.name;
    }
}

// At start-up the "latin1" choice is read into settings.textCodePage. chooseTextCodePage then
// stores a value under its code-page name, or removes the key when given nullopt. After removal,
// textCodePageOf derives the choice from the interface language.
TEST(TextCodePageChoice, StartUpReadsTheChoiceAndTheMenuStoresOrRemovesIt) {
    TempFolder folder;
    Settings settings;
    setFolders(settings, folder / "bin");
    writeFile(settings.mySetupFile(), "[language]\r\nIsFirstRun=0\r\nCurrentLanguage=2\r\n[text]\r\ncodepage=latin1\r\n");
    // A null setup callback is enough here, because IsFirstRun=0 means no first-run setup is asked
    // for.
    ASSERT_TRUE(prepareStartupSettings(settings, environmentFromMap({}), nullptr));
    EXPECT_EQ(settings.textCodePage, TextCodePage::Latin1);
    EXPECT_EQ(textCodePageOf(settings), TextCodePage::Latin1);

    ASSERT_TRUE(chooseTextCodePage(settings, TextCodePage::Utf8));
    EXPECT_EQ(readProfileString(settings.mySetupFile(), "text", "codepage", ""), "utf-8");

    ASSERT_TRUE(chooseTextCodePage(settings, std::nullopt));
    EXPECT_EQ(settings.textCodePage, std::nullopt);
    EXPECT_EQ(textCodePageOf(settings), TextCodePage::Gbk) << "automatic follows the Chinese interface";
    // Removing the key leaves the empty [text] header in place. Start-up has also written the
    // default comPort=1 at the end of the language section.
    EXPECT_EQ(readFile(settings.mySetupFile()),
              "[language]\r\nIsFirstRun=0\r\nCurrentLanguage=2\r\ncomPort=1\r\n[text]\r\n");
    // Changing only uiLanguage flips the automatic result, so textCodePageOf works the choice out
    // on each call.
    settings.uiLanguage = kEnglish;
    EXPECT_EQ(textCodePageOf(settings), TextCodePage::Windows1252);
}

}  // namespace
}  // namespace tovel
