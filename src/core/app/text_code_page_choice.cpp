/*
 * Resolves the text code page in two layers. An explicit [text] codepage entry in mysetup.ini
 * wins; otherwise the UI language decides. The desktop program holds the choice in Settings, while
 * tools reread the file on each call.
 */
#include "app/text_code_page_choice.h"

#include <string>

#include "base/ini.h"

namespace tovel {

std::optional<TextCodePage> readTextCodePageSetting(const std::filesystem::path& mySetupFile) {
    return codePageNamed(readProfileString(mySetupFile, kTextSection, kCodePageKey, ""));
}

TextCodePage codePageOfLanguage(int uiLanguage) {
    return uiLanguage == kChinese ? TextCodePage::Gbk : TextCodePage::Windows1252;
}

TextCodePage textCodePageOf(const Settings& settings) {
    return settings.textCodePage.value_or(codePageOfLanguage(settings.uiLanguage));
}

bool chooseTextCodePage(Settings& settings, std::optional<TextCodePage> codePage) {
    settings.textCodePage = codePage;
    const auto file = settings.mySetupFile();
    // Following the language is stored by removing the key, so readTextCodePageSetting later
    // returns nothing for it.
    if (!codePage) return removeProfileKey(file, kTextSection, kCodePageKey);
    return writeProfileString(file, kTextSection, kCodePageKey, std::string(codePageName(*codePage)));
}

TextCodePage textCodePageForTools(const std::filesystem::path& mySetupFile, const Environment& environment) {
    if (auto set = readTextCodePageSetting(mySetupFile)) return *set;
    return codePageOfLanguage(languageOfSettingsFile(mySetupFile, environment));
}

}  // namespace tovel
