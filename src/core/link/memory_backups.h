#pragma once
// Copies of the radio's memory image, one file per read or write, kept in a
// folder the program names (the desktop's data folder, "backups"). Each file
// holds the raw 11264 bytes, so any of them can be decoded or written again;
// its name carries when (UTC), which operation and the radio's model:
//
//   20261212T203000Z-read-KORVE.img
//   20261212T203000Z-write-KORVE.1.img   (a second one within the same second)
//
// Characters of the model outside A-Z, a-z, 0-9 and '-' are written as %XX,
// so the name reads back to the model exactly. Only the newest backups are
// kept; files of other names in the folder are left alone.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/memory_image.h"

namespace tovel {

enum class BackupOperation { Read, Write };

struct MemoryBackup {
    std::filesystem::path path;
    std::string time;  // UTC, "20261212T203000Z"
    BackupOperation operation = BackupOperation::Read;
    std::string model;  // the radio's model family
    int sequence = 0;   // 0, or n for the (n+1)th backup within one second
};

// "read" or "write".
const char* backupOperationName(BackupOperation operation);

// The time as backups name it: "20261212T203000Z" (UTC, whole seconds).
std::string backupTimeText(std::chrono::system_clock::time_point when);

// What a backup file's name says, or nothing when it is not a backup's name.
std::optional<MemoryBackup> parseBackupName(const std::filesystem::path& file);

class MemoryBackups {
public:
    static constexpr std::size_t kKeptByDefault = 100;

    explicit MemoryBackups(std::filesystem::path folder, std::size_t kept = kKeptByDefault);

    const std::filesystem::path& folder() const { return folder_; }

    struct Kept {
        std::optional<MemoryBackup> backup;  // the new backup
        std::string error;                   // when it could not be written, what went wrong
    };
    // Writes the image into a new file (making the folder when it is missing),
    // then removes the oldest backups beyond the newest `kept`.
    Kept keep(const MemoryImage& image, BackupOperation operation, std::string_view model,
              std::chrono::system_clock::time_point when);

    // The backups in the folder, newest first; none when the folder is missing.
    std::vector<MemoryBackup> list() const;

    // The image a backup holds, or nothing with the reason in error.
    static std::optional<MemoryImage> open(const std::filesystem::path& file, std::string& error);

private:
    std::filesystem::path folder_;
    std::size_t kept_;
};

}  // namespace tovel
