/*
 * Builds the start-up Settings from the locale, mysetup.ini and the program folder. Environment
 * lookups are passed in as a function, either over a fixed map or over the process's getenv, so
 * locale detection can run without the real environment. prepareStartupSettings first seeds locale
 * defaults and then lets the settings file override them. It runs the first-run callback before
 * anything is written. readFactoryMode and languageOfSettingsFile are separate entry points.
 */
#include "app/startup.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "app/text_code_page_choice.h"
#include "base/ini.h"
#include "base/text.h"

namespace tovel {
namespace {

constexpr const char* kLanguageSection = "language";
constexpr std::size_t kVerMainBytes = 128;

// A whole number that fits a 16-bit setting, nothing for any other text.
std::optional<int> settingNumber(std::string_view text) {
    auto value = parseNumber(text);
    // The bounds are the signed 16-bit range. Inside it the value is truncated toward zero, so a
    // parsed 3.9 becomes 3 and 40000 gives nothing.
    if (!value || *value < -32768.0 || *value >= 32768.0) return std::nullopt;
    return static_cast<int>(std::trunc(*value));
}

// "IsFirstRun": a number (0 no, any other yes) or True/False in any case.
std::optional<bool> firstRunValue(std::string_view text) {
    // A number is tried first, so "0" reads as false and "2" as true before any text comparison.
    if (auto value = parseNumber(text)) return *value != 0.0;
    if (equalsNoCase(text, "True")) return true;
    if (equalsNoCase(text, "False")) return false;
    return std::nullopt;
}

// Whether name is prefix itself or prefix followed by an encoding or modifier.
bool isLocale(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    // Example: "zh_CN.UTF-8" and "zh_CN@x" match the prefix "zh_CN", but "zh_CNX" does not,
    // because the character after the prefix must be '.' or '@'.
    return name.size() == prefix.size() || name[prefix.size()] == '.' || name[prefix.size()] == '@';
}

}  // namespace

std::filesystem::path installationRootOf(const std::filesystem::path& programFolder) {
    std::filesystem::path folder = programFolder;
    // For "dir/" the filename is empty and parent_path would give "dir" itself, so the trailing
    // separator is dropped first.
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // "dir/"
    std::filesystem::path parent = folder.parent_path();
    // A root path is its own parent and a bare relative name has an empty parent; both keep the
    // folder, so "/" stays "/" and "bin" stays "bin".
    return parent.empty() || parent == folder ? folder : parent;
}

void setFolders(Settings& settings, const std::filesystem::path& programFolder) {
    settings.programFolder = programFolder;
    settings.installationRoot = installationRootOf(programFolder);
}

Environment environmentFromMap(std::map<std::string, std::string> variables) {
    // The map is moved into the lambda, so the returned function owns its variables after the
    // argument is gone.
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

LocaleLanguage languageOfLocale(std::string_view localeName) {
    for (std::string_view chinese : {"zh_CN", "zh_SG", "zh_Hans"})
        if (isLocale(localeName, chinese)) return {kChinese, "chinese.ini"};
    return {kEnglish, "english.ini"};
}

LocaleLanguage languageFromEnvironment(const Environment& environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty Environment function counts as one with no variables set, which leads to
        // English.
        auto value = environment ? environment(variable) : std::nullopt;
        if (value && !value->empty()) return languageOfLocale(*value);
    }
    return {};
}

std::optional<std::string> languageFileOf(int uiLanguage) {
    if (uiLanguage == kEnglish) return "english.ini";
    if (uiLanguage == kChinese) return "chinese.ini";
    return std::nullopt;
}

bool readFactoryMode(const std::filesystem::path& programFolder) {
    std::ifstream in(programFolder / "VerMain.ini", std::ios::binary);
    if (!in) return false;
    std::string head(kVerMainBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // gcount shortens the buffer for files under 128 bytes, so only bytes actually read take part
    // in the comparison.
    head.resize(static_cast<std::size_t>(in.gcount()));
    // Editors end the line; padding tools fill with blanks or NULs.
    auto end = head.find_last_not_of(std::string_view(" \t\r\n\0", 5));
    head.resize(end == std::string::npos ? 0 : end + 1);
    return head == kFactoryAccessString;
}

int languageOfSettingsFile(const std::filesystem::path& mySetupFile, const Environment& environment) {
    if (auto language = settingNumber(readProfileString(mySetupFile, kLanguageSection, "CurrentLanguage", "")))
        return *language;
    return languageFromEnvironment(environment).uiLanguage;
}

bool prepareStartupSettings(Settings& settings, const Environment& environment,
                            const InitialSetup& runInitialSetup) {
    LocaleLanguage locale = languageFromEnvironment(environment);
    settings.uiLanguage = locale.uiLanguage;
    settings.languageFile = locale.languageFile;
    settings.captionLanguage = locale.uiLanguage;
    settings.comPort = 1;

    const auto file = settings.mySetupFile();
    auto read = [&](const char* key) { return readProfileString(file, kLanguageSection, key, ""); };

    settings.firstRun = firstRunValue(read("IsFirstRun")).value_or(false);
    auto port = settingNumber(read("comPort"));
    // A port of 0 or below keeps port 1.
    if (port && *port >= 1) settings.comPort = *port;

    if (settings.firstRun) {
        // Returning before any write leaves mysetup.ini as it was, so the next start is again a
        // first run.
        if (!runInitialSetup || !runInitialSetup(settings)) return false;
        settings.firstRun = false;
        writeProfileString(file, kLanguageSection, "IsFirstRun", "0");
    } else if (auto language = settingNumber(read("CurrentLanguage"))) {
        settings.uiLanguage = *language;
        if (auto languageFile = languageFileOf(*language)) settings.languageFile = *languageFile;
    }

    writeProfileString(file, kLanguageSection, "comPort", std::to_string(settings.comPort));
    writeProfileString(file, kLanguageSection, "CurrentLanguage", std::to_string(settings.uiLanguage));
    settings.textCodePage = readTextCodePageSetting(file);
    return true;
}

}  // namespace tovel
