#include "app/install_layout.h"

#include "app/startup.h"

#include <fstream>
#include <system_error>

namespace tovel {
namespace fs = std::filesystem;
namespace {

// Whether file can be written: an existing file is opened for appending
// (nothing is written); a missing one is created and removed again.
bool canWrite(const fs::path& file) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out) return false;
    }
    if (!existed) fs::remove(file, ec);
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
