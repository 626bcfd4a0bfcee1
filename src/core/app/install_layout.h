#pragma once
// Where the program's files are on this machine.
//
// Two layouts are known:
//  - the staged tree of a build: <root>/bin holds the programs beside
//    language/, Init/, PIC/ and the splash pictures; <root> holds Version.ini
//    and language/mysetup.ini;
//  - an installed system: <prefix>/bin holds the programs only, and
//    <prefix>/share/tovel-cps holds everything else (language files,
//    templates, pictures, Version.ini and the default language/mysetup.ini).
//
// The settings file (mysetup.ini) lives under the installation root while that
// can be written. When it cannot (an installation under /usr), each user keeps
// a copy in their own configuration folder, seeded from the installed one.
#include <filesystem>

namespace tovel {

// The shared data folder of an installed system, relative to the programs' folder.
inline constexpr const char* kInstalledDataFolder = "../share/tovel-cps";

struct InstallLayout {
    std::filesystem::path programFolder;     // language/, Init/, PIC/, VerMain.ini
    std::filesystem::path installationRoot;  // Version.ini, language/mysetup.ini
};

// The layout of the programs in binaryFolder: the installed one when
// binaryFolder/../share/tovel-cps holds Version.ini, else the staged one.
InstallLayout locateInstallation(const std::filesystem::path& binaryFolder);

struct SettingsFileChoice {
    std::filesystem::path file;  // the mysetup.ini to read and write
    bool writable = false;       // false: changes stay in memory
};

// The settings file of a user. installedFile is <root>/language/mysetup.ini;
// userFolder the user's configuration folder (empty: none). The installed file
// while it can be written (its folder, or the nearest that exists, takes new
// files: the settings are written as a new copy put in the old one's place); otherwise userFolder/mysetup.ini, which is created
// as a copy of the installed one when seed is set and it does not exist yet.
// Without seed nothing is created: the installed file is read until the user
// has a copy.
SettingsFileChoice chooseSettingsFile(const std::filesystem::path& installedFile,
                                      const std::filesystem::path& userFolder, bool seed);

}  // namespace tovel
