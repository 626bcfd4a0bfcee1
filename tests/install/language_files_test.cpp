// The language files hold a text for every id the program looks up, in the
// section of the id's range, and nothing the program would never ask for.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/language.h"
#include "install_paths.h"

namespace tovel {
namespace {

using testing::installSources;

const char* const kLanguageFiles[] = {"english.ini", "chinese.ini"};

// Longest text the program must be able to look up.
constexpr std::size_t kLongestText = 254;

std::filesystem::path languageSources() { return installSources() / "language"; }

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0 || i + follow >= text.size()) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// The inventory: every id the program looks up, with its name and where it
// is used ("9002  FileError  message: ...").
std::map<int, std::string> readInventory() {
    std::map<int, std::string> ids;
    int lineNumber = 0;
    for (const std::string& line : readLines(languageSources() / "ids.txt")) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        std::string name, use;
        fields >> id >> name;
        std::getline(fields >> std::ws, use);
        EXPECT_GT(id, 0) << "ids.txt line " << lineNumber << " does not start with an id: " << line;
        EXPECT_FALSE(name.empty()) << "ids.txt line " << lineNumber << " does not name id " << id;
        EXPECT_FALSE(use.empty()) << "ids.txt line " << lineNumber << " does not say where id " << id << " is used";
        EXPECT_TRUE(ids.emplace(id, name + ", " + use).second) << "ids.txt lists id " << id << " twice";
    }
    return ids;
}

// A strict reading of a language file: sections and keys, each once; every
// line a comment, a section header or key=value.
struct LanguageFile {
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::vector<std::string> faults;
};

LanguageFile readStrictly(const std::string& name) {
    LanguageFile file;
    std::string section;
    int lineNumber = 0;
    for (const std::string& line : readLines(languageSources() / name)) {
        ++lineNumber;
        const std::string where = name + " line " + std::to_string(lineNumber) + ": ";
        if (!isUtf8(line)) file.faults.push_back(where + "not UTF-8");
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') file.faults.push_back(where + "section header without ]");
            section = line.substr(1, line.size() - 2);
            if (file.sections.count(section)) file.faults.push_back(where + "section [" + section + "] again");
            file.sections[section];
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || section.empty()) {
            file.faults.push_back(where + "neither a comment, a section nor key=value inside a section");
            continue;
        }
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!file.sections[section].emplace(key, value).second)
            file.faults.push_back(where + "key " + key + " again in [" + section + "]");
    }
    return file;
}

TEST(LanguageFiles, ReadAsIniFilesWithEveryKeyOnce) {
    for (const char* name : kLanguageFiles) {
        const LanguageFile file = readStrictly(name);
        EXPECT_TRUE(file.faults.empty()) << ::testing::PrintToString(file.faults);
        EXPECT_FALSE(file.sections.empty()) << name;
    }
}

// Through the program's own lookup, so a text that is present but would
// come back empty (a blank value, a wrong section) counts as missing.
TEST(LanguageFiles, HoldATextForEveryIdTheProgramLooksUp) {
    const auto inventory = readInventory();
    ASSERT_FALSE(inventory.empty());
    for (const char* name : kLanguageFiles) {
        const LanguageTable table(languageSources(), name);
        for (const auto& [id, use] : inventory)
            EXPECT_FALSE(table.text(id).empty()) << name << " has no text for " << id << " (" << use << ")";
    }
}

TEST(LanguageFiles, HoldOnlyInventoryIdsInTheSectionOfTheirRange) {
    const auto inventory = readInventory();
    for (const char* name : kLanguageFiles) {
        for (const auto& [section, keys] : readStrictly(name).sections) {
            for (const auto& [key, value] : keys) {
                const std::string what = std::string(name) + " [" + section + "] " + key;
                const bool decimal = !key.empty() && key[0] != '0' &&
                                     key.find_first_not_of("0123456789") == std::string::npos && key.size() < 7;
                ASSERT_TRUE(decimal) << what << ": a key is an id in decimal without leading zeros";
                const int id = std::stoi(key);
                EXPECT_TRUE(inventory.count(id)) << what << ": not an id the program looks up (ids.txt)";
                EXPECT_EQ(languageSection(id), section) << what;
                EXPECT_LE(value.size(), kLongestText) << what << ": longer than the lookup supports";
                // The lookup drops leading blanks: a text cannot rely on them.
                EXPECT_TRUE(value.empty() || (value.front() != ' ' && value.back() != ' ')) << what;
            }
        }
    }
}

}  // namespace
}  // namespace tovel
