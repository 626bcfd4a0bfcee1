#pragma once
// Model family and display name, band text and band code, and the data
// version rules that decide whether a file or a radio holds data we can take.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text_ids.h"

namespace tovel {

inline constexpr const char* kDataVersion = "V102";
inline constexpr const char* kModelFamily = "KORVE";
inline constexpr const char* kBandText = "25.615 - 30.105 MHz";

std::string ModelDisplayName(std::string_view family);   // "KORVE" -> "Tovel"
std::string ModelFamily(std::string_view displayName);   // "Tovel" -> "KORVE"
int BandCode(std::string_view bandText);                 // unknown text -> 0
std::string BandText(int code);                          // only code 1 has a text
bool SameBandFamily(int code, int otherCode);
bool IsVersionText(std::string_view text);               // "V" and three digits

// The compatibility list of Version.ini: (program version, accepted version) pairs.
struct VersionRules {
    std::string currentVersion;
    std::vector<std::string> softVersions;
    std::vector<std::pair<std::string, std::string>> pairs;

    // Reads Version.ini. When the file is missing or a count is not a number,
    // the list holds the one pair ("V102", "V102").
    static VersionRules loadFrom(const std::filesystem::path& versionIni);
    static VersionRules ownOnly();

    bool IsCompatibleVersion(std::string_view own, std::string_view other) const;
};

// "V102" -> "V1.02".
std::string dottedVersion(std::string_view version);

// The text shown for an incompatible version; variant 1 for a file, 0 for a radio.
// lookup gives the language texts of the ids.
template <class Lookup>
std::string VersionMessage(std::string_view own, std::string_view other, int variant, Lookup&& lookup) {
    const int otherId = variant == 1 ? text_id::kVersionOfFile : text_id::kVersionOfRadio;
    return lookup(text_id::kVersionRejected) + "\r\n" + lookup(otherId) + " " + dottedVersion(other) + "\r\n" +
           lookup(text_id::kVersionOfProgram) + " " + dottedVersion(own);
}

}  // namespace tovel
