#pragma once
// The language table: every caption, tooltip and message is looked up by a
// numeric id in "english.ini" or "chinese.ini" in the language folder. The id
// picks the section ("Msg" for 9000..9999, ...), the key is the id in decimal.
#include <filesystem>
#include <optional>
#include <string>

#include "base/ini.h"
#include "base/prompt.h"

namespace tovel {

// The section that holds text id: "OTHER" below 9000, "Msg" for 9000..9999,
// one section per thousand up to "ResetMode" (31000..31999), "Others" from 32000.
std::string languageSection(int id);

class LanguageTable {
public:
    LanguageTable(std::filesystem::path languageFolder, std::string fileName);

    // Switches to another language file in the same folder ("chinese.ini").
    void setFileName(std::string fileName);
    const std::string& fileName() const { return fileName_; }
    std::filesystem::path filePath() const { return folder_ / fileName_; }

    // The text of id with leading blanks removed; empty when the file, the
    // section or the key is missing. The file is read at every lookup, so an
    // edited file takes effect at once (a file's time cannot tell: two edits
    // within a clock tick get the same one); it is split into lines again
    // only when its bytes have changed.
    std::string text(int id) const;

    // The text of id in a language file's contents, as text() gives it.
    static std::string textIn(const ProfileText& contents, int id);
    std::string operator()(int id) const { return text(id); }

    // A lookup bound to this table: it follows later setFileName calls. The
    // table must outlive it.
    TextLookup lookup() const {
        return [this](int id) { return text(id); };
    }

private:
    // The file as last read, and its lines.
    struct Contents {
        std::string bytes;
        ProfileText text{""};
    };
    const ProfileText* current() const;

    std::filesystem::path folder_;
    std::string fileName_;
    mutable std::optional<Contents> contents_;
};

}  // namespace tovel
