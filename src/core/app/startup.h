#pragma once
// The process-wide settings prepared once at start-up, before any window
// exists: folders, user-interface language, serial port, first-run state and
// factory mode, with the settings file "language/mysetup.ini" under the
// installation root. Nothing here changes the system's locale.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_code_page.h"

namespace tovel {

// VerMain.ini in the program folder switches factory mode on when its first
// 128 bytes hold exactly this text (trailing blanks, line ends and NULs aside).
inline constexpr const char* kFactoryAccessString = "KORVE-FACTORY-ACCESS";

inline constexpr int kEnglish = 1;
inline constexpr int kChinese = 2;

struct Settings {
    int uiLanguage = kEnglish;           // 1 English, 2 Chinese; other numbers kept as read
    std::string languageFile = "english.ini";
    int captionLanguage = kEnglish;      // language the main window's captions were drawn in
    int comPort = 1;
    bool firstRun = false;               // until the Initial Setup dialog has reached a radio
    bool factoryMode = false;
    bool useOffset = true;               // transmit fields show the signed offset
    std::filesystem::path programFolder;     // holds the program, language/, Init/, PIC/, VerMain.ini
    std::filesystem::path installationRoot;  // holds Version.ini and language/mysetup.ini
    // The user's own mysetup.ini when the installation root cannot be written;
    // empty: the one under the installation root.
    std::filesystem::path userSettingsFile;
    bool settingsWritable = true;        // false: changed settings stay in memory
    int windows60Flag = 0;               // never set on this system
    // Link state kept between radio operations: the cable does not return the
    // bytes sent. The one setting of the program: the Initial Setup's probe
    // (LinkProbe) and the link (LinkSession) both take this flag and update it
    // when a handshake shows otherwise.
    bool noEcho = false;
    // The code page of the radio's and the documents' texts when the user
    // chose one ([text] codepage in mysetup.ini); the language's otherwise.
    std::optional<TextCodePage> textCodePage;

    std::filesystem::path languageFolder() const { return programFolder / "language"; }
    std::filesystem::path installedSettingsFile() const { return installationRoot / "language" / "mysetup.ini"; }
    std::filesystem::path mySetupFile() const {
        return userSettingsFile.empty() ? installedSettingsFile() : userSettingsFile;
    }
    std::filesystem::path versionFile() const { return installationRoot / "Version.ini"; }
};

// The parent of the program folder; the folder itself when it has none.
std::filesystem::path installationRootOf(const std::filesystem::path& programFolder);

// Sets the program folder and the installation root derived from it.
void setFolders(Settings& settings, const std::filesystem::path& programFolder);

// An environment variable's value, nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment environmentFromMap(std::map<std::string, std::string> variables);
Environment processEnvironment();

struct LocaleLanguage {
    int uiLanguage = kEnglish;
    std::string languageFile = "english.ini";
};

// Chinese for a simplified-Chinese locale name ("zh_CN", "zh_CN.UTF-8",
// "zh_CN@...", "zh_SG", "zh_Hans"), English for anything else.
LocaleLanguage languageOfLocale(std::string_view localeName);

// LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty decides.
LocaleLanguage languageFromEnvironment(const Environment& environment);

// The language file of a UI language: "english.ini" for 1, "chinese.ini" for
// 2, nothing for any other number.
std::optional<std::string> languageFileOf(int uiLanguage);

// True when VerMain.ini in the program folder holds kFactoryAccessString in
// its first 128 bytes (compared with case). A missing file is normal mode.
bool readFactoryMode(const std::filesystem::path& programFolder);

// The UI language a start-up without a first run takes: "CurrentLanguage" of
// mysetup.ini when it is a number, else the locale's.
int languageOfSettingsFile(const std::filesystem::path& mySetupFile, const Environment& environment);

// The Initial Setup dialog, shown modal on the first run. It may change the
// port in the settings; true when a radio answered.
using InitialSetup = std::function<bool(Settings& settings)>;

// The language and settings-file steps of start-up, on settings whose folders
// are set:
//  - the language from the locale (also into captionLanguage), port 1;
//  - "IsFirstRun" and "comPort" from mysetup.ini;
//  - on a first run, runInitialSetup; when no radio answered, start-up ends
//    here (false) and nothing is written; otherwise "IsFirstRun" becomes 0;
//  - otherwise "CurrentLanguage" becomes the UI language (1 and 2 also pick
//    the language file; any other number keeps the locale's file);
//  - "comPort" and "CurrentLanguage" are written back;
//  - the text code page from "[text] codepage" (none when missing or unknown).
// A missing mysetup.ini, or a key that is missing or not a number, gives: not
// a first run, port 1, the locale's language. Returns whether start-up goes on.
bool prepareStartupSettings(Settings& settings, const Environment& environment,
                            const InitialSetup& runInitialSetup);

}  // namespace tovel
