/*
 * Maps model family names to display names and band texts to band codes, both through fixed
 * tables. It also tests and formats version texts. It builds VersionRules, the list of accepted
 * (program, other) version pairs, from an INI file. When the counts there cannot be read or lie
 * out of range, it falls back to a single pair of the program's own data version.
 */
#include "document/model.h"

#include <array>

#include "base/ini.h"
#include "base/text.h"

namespace tovel {

namespace {

struct ModelName {
    const char* family;
    const char* display;
};
constexpr std::array<ModelName, 2> kModelNames{{{"ZN-306", "Korven_Bexil"}, {"KORVE", "Tovel"}}};

struct Band {
    const char* text;
    int code;
};
constexpr std::array<Band, 16> kBands{{
    {"25.615 - 30.105 MHz", 1}, {"400 - 440 MHz", 2},  {"440 - 480 MHz", 3},  {"400 - 450 MHz", 4},
    {"450 - 480 MHz", 5},       {"430 - 440 MHz", 6},  {"430 - 480 MHz", 7},  {"136 - 174 MHz", 8},
    {"136 - 150 MHz", 9},       {"150 - 174 MHz", 10}, {"136 - 145 MHz", 11}, {"145 - 174 MHz", 12},
    {"144 - 146 MHz", 13},      {"144 - 148 MHz", 14}, {"350 - 390 MHz", 16}, {"450 - 520 MHz", 32},
}};

}  // namespace

std::string ModelDisplayName(std::string_view family) {
    // Trims first so padded fixed-text input still matches; an unknown family comes back trimmed
    // rather than empty.
    std::string trimmed = TrimFixStr(family);
    for (const auto& m : kModelNames)
        if (trimmed == m.family) return m.display;
    return trimmed;
}

std::string ModelFamily(std::string_view displayName) {
    std::string trimmed = TrimFixStr(displayName);
    for (const auto& m : kModelNames)
        if (trimmed == m.display) return m.family;
    return trimmed;
}

int BandCode(std::string_view bandText) {
    // Exact match with no trimming, so a padded text gives 0.
    for (const auto& b : kBands)
        if (bandText == b.text) return b.code;
    return 0;
}

std::string BandText(int code) { return code == 1 ? kBands[0].text : std::string(); }

bool SameBandFamily(int code, int otherCode) {
    // Two codes share a family when both divide by 8 to the same value of at most 3. So 2 and 5
    // (0) match, and 8 and 12 (1) match, but 16 and 32 (2 and 4) do not. 32 never matches, not
    // even itself.
    int family = code / 8;
    return family <= 3 && family == otherCode / 8;
}

bool IsVersionText(std::string_view text) {
    if (text.size() != 4 || text[0] != 'V') return false;
    for (char c : text.substr(1))
        if (c < '0' || c > '9') return false;
    return true;
}

std::string dottedVersion(std::string_view version) {
    return std::string(version.substr(0, 2)) + "." +
           std::string(version.size() >= 2 ? version.substr(version.size() - 2) : version);
}

VersionRules VersionRules::ownOnly() {
    VersionRules rules;
    rules.currentVersion = kDataVersion;
    rules.pairs.emplace_back(kDataVersion, kDataVersion);
    return rules;
}

VersionRules VersionRules::loadFrom(const std::filesystem::path& versionIni) {
    auto read = [&](const char* section, const std::string& key) {
        return TrimFixStr(readProfileString(versionIni, section, key, ""));
    };
    auto softCount = parseNumber(read("Version", "SoftVersionCount"));
    auto firmCount = parseNumber(read("Version", "FirmVersionCount"));
    // A missing, non-numeric, negative or over-1000 count drops the whole file for ownOnly(),
    // which also bounds the loops below.
    if (!softCount || !firmCount || *softCount < 0 || *firmCount < 0 || *softCount > 1000 ||
        *firmCount > 1000)
        return ownOnly();

    VersionRules rules;
    rules.currentVersion = read("Version", "CurrentVersion");
    for (int i = 0; i < static_cast<int>(*softCount); ++i)
        rules.softVersions.push_back(read("Soft", "Version" + std::to_string(i)));
    for (int i = 0; i < static_cast<int>(*firmCount); ++i) {
        // Entries shorter than four characters are skipped; an entry of exactly four characters
        // pairs that version with itself.
        std::string pair = read("Firm", "Firm" + std::to_string(i));
        // Characters 1..4 name the program's version, the last four the version it accepts.
        if (pair.size() < 4) continue;
        rules.pairs.emplace_back(pair.substr(0, 4), pair.substr(pair.size() - 4));
    }
    return rules;
}

bool VersionRules::IsCompatibleVersion(std::string_view own, std::string_view other) const {
    // Order matters: own must match the first of a pair and other the second.
    for (const auto& [program, accepted] : pairs)
        if (program == own && accepted == other) return true;
    return false;
}

}  // namespace tovel
