#include "app/install_layout.h"

#include "app/startup.h"

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

namespace tovel {
namespace fs = std::filesystem;
namespace {

// Whether file can be written the way the settings are written: a new copy is
// made beside it and put in its place, creating missing folders. So the
// nearest folder that exists must take a new file; the file's own
// permissions do not matter. Checked with a probe file that is removed again.
bool canWrite(const fs::path& file) {
    std::error_code ec;
    fs::path folder = file.parent_path();
    while (!folder.empty() && !fs::exists(folder, ec)) {
        if (folder == folder.parent_path()) return false;
        folder = folder.parent_path();
    }
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return false;
    const fs::path probe = folder / (".tovel-write-probe-" + std::to_string(
                                                  std::chrono::steady_clock::now().time_since_epoch().count()));
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out) return false;
    }
    fs::remove(probe, ec);
    return true;
}

}  // namespace

InstallLayout locateInstallation(const fs::path& binaryFolder) {
    std::error_code ec;
    const fs::path data = (binaryFolder / kInstalledDataFolder).lexically_normal();
    if (fs::is_regular_file(data / "Version.ini", ec)) return {data, data};
    return {binaryFolder, installationRootOf(binaryFolder)};
}

SettingsFileChoice chooseSettingsFile(const fs::path& installedFile, const fs::path& userFolder, bool seed) {
    if (canWrite(installedFile)) return {installedFile, true};
    if (userFolder.empty()) return {installedFile, false};

    std::error_code ec;
    const fs::path userFile = userFolder / "mysetup.ini";
    if (fs::exists(userFile, ec)) return {userFile, canWrite(userFile)};
    if (!seed) return {installedFile, false};

    fs::create_directories(userFolder, ec);
    if (fs::exists(installedFile, ec)) {
        fs::copy_file(installedFile, userFile, ec);
        if (ec) return {installedFile, false};
        // The copy keeps the installed file's read-only permissions.
        fs::permissions(userFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (!canWrite(userFile)) return {installedFile, false};
    return {userFile, true};
}

}  // namespace tovel
