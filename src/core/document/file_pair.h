#pragma once
// Replacing the files of a document together: the document file and its
// channel file are read as a pair, so a save leaves either the previous pair
// or the new one, never one of each.
//
// The new files are written beside the old ones under temporary names
// (".x.dat.saving") and flushed to the disk with their folder; the previous
// files step aside (".x.dat.previous") and the new ones take their names.
// Should any step fail, the new files go and the previous ones get their
// names back. Only when every new file is in place are the previous ones removed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/file_layer.h"

namespace tovel {

struct NewFile {
    std::filesystem::path path;
    std::span<const uint8_t> bytes;
};

struct ReplaceOutcome {
    bool ok = true;
    // A failure after which the previous files could not all get their names
    // back: they lie beside the new ones under previousNameOf.
    bool previousAside = false;
    std::string why;
};

// ".x.dat.saving" and ".x.dat.previous" beside "x.dat".
std::filesystem::path savingNameOf(const std::filesystem::path& file);
std::filesystem::path previousNameOf(const std::filesystem::path& file);

// Puts every file in place, or leaves each as it was.
ReplaceOutcome replaceTogether(FileLayer& files, const std::vector<NewFile>& newFiles);

}  // namespace tovel
