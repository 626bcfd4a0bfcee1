#pragma once
// The file steps a save is made of, one call each, so that every step can
// fail on its own: writing a file's bytes, flushing a file or a folder to the
// disk, renaming and removing. The program uses the system's files (POSIX
// calls: the standard library cannot flush a file to the disk); tests put a
// layer in between that fails a chosen step.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tovel {

class FileLayer {
public:
    virtual ~FileLayer() = default;
    // Each step returns "" when it was done, else what went wrong in words.

    // Creates the file or empties it, then writes bytes into it.
    virtual std::string write(const std::filesystem::path& file, std::span<const uint8_t> bytes) = 0;
    // The file's bytes reach the disk.
    virtual std::string flushFile(const std::filesystem::path& file) = 0;
    // The folder's names (new, renamed or removed files) reach the disk.
    virtual std::string flushFolder(const std::filesystem::path& folder) = 0;
    // from takes the name to, replacing a file of that name in one step.
    virtual std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes the file; a file that is not there is no error.
    virtual std::string remove(const std::filesystem::path& file) = 0;
    virtual bool exists(const std::filesystem::path& file) = 0;
};

// The system's files.
FileLayer& systemFiles();

}  // namespace tovel
