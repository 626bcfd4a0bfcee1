#include "document/file_pair.h"

#include <set>

namespace tovel {

namespace fs = std::filesystem;

fs::path savingNameOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".saving");
}

fs::path previousNameOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".previous");
}

namespace {

// One file of the replacement and how far it got.
struct Step {
    fs::path path;
    fs::path saving;
    fs::path previous;
    bool written = false;  // the saving file exists
    bool aside = false;    // the previous file lies under its previous name
    bool placed = false;   // the new file has the name
};

std::string flushFolders(FileLayer& files, const std::vector<Step>& steps) {
    std::set<fs::path> folders;
    for (const Step& s : steps) folders.insert(s.path.parent_path());
    for (const fs::path& folder : folders)
        if (std::string why = files.flushFolder(folder); !why.empty()) return why;
    return {};
}

// Takes every step back: the new files go, the previous ones get their names
// back. False when a previous file could not be put back.
bool undo(FileLayer& files, std::vector<Step>& steps) {
    bool restored = true;
    for (Step& s : steps) {
        if (s.aside) {
            // Replaces the new file, if it is in place, in one step.
            if (files.rename(s.previous, s.path).empty()) {
                s.aside = s.placed = false;
            } else {
                restored = false;
            }
        } else if (s.placed) {
            files.remove(s.path);  // there was no file of this name before
            s.placed = false;
        }
        if (s.written) files.remove(s.saving);
    }
    flushFolders(files, steps);
    return restored;
}

}  // namespace

ReplaceOutcome replaceTogether(FileLayer& files, const std::vector<NewFile>& newFiles) {
    std::vector<Step> steps;
    for (const NewFile& f : newFiles) steps.push_back({f.path, savingNameOf(f.path), previousNameOf(f.path)});
    auto fail = [&](std::string why) {
        const bool restored = undo(files, steps);
        return ReplaceOutcome{false, !restored, std::move(why)};
    };

    for (const Step& s : steps) {
        std::error_code ec;
        if (fs::is_directory(s.path, ec))
            return {false, false, "cannot replace " + s.path.string() + ": it is a folder, not a file"};
    }

    // The new files, whole and on the disk, before any name changes.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        files.remove(steps[i].previous);  // left over from a save that could not finish
        steps[i].written = true;
        if (std::string why = files.write(steps[i].saving, newFiles[i].bytes); !why.empty()) return fail(why);
        if (std::string why = files.flushFile(steps[i].saving); !why.empty()) return fail(why);
    }
    if (std::string why = flushFolders(files, steps); !why.empty()) return fail(why);

    // The previous files step aside, the new ones take the names.
    for (Step& s : steps) {
        if (!files.exists(s.path)) continue;
        if (std::string why = files.rename(s.path, s.previous); !why.empty()) return fail(why);
        s.aside = true;
    }
    for (Step& s : steps) {
        if (std::string why = files.rename(s.saving, s.path); !why.empty()) return fail(why);
        s.written = false;
        s.placed = true;
    }
    if (std::string why = flushFolders(files, steps); !why.empty()) return fail(why);

    // Every new file is in place: the previous ones can go.
    for (const Step& s : steps)
        if (s.aside) files.remove(s.previous);
    flushFolders(files, steps);
    return {};
}

}  // namespace tovel
