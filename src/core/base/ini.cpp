/*
 * Reads and edits private-profile INI text, keeping every byte it does not change. IniLines splits
 * file bytes into lines, their line ends and a leading byte-order mark, so that joined() restores
 * them exactly. locate() finds the first header of a section, where that section ends, and the
 * first line of a key inside it. Readers build a ProfileText, which keeps only the lines, and ask
 * it for values. Writers split the old bytes, edit or insert lines, join them again and pass the
 * result to replaceFile, which writes a temporary file and renames it over the target.
 */
#include "base/ini.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "base/text.h"

namespace tovel {
namespace {

namespace fs = std::filesystem;

// The UTF-8 byte-order mark; split() strips it and joined() puts it back.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ASCII whitespace only; bytes of other encodings are never treated as blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Returns a view into text, so it is valid only as long as the text it came from.
std::string_view trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// A file split into lines, each with the line end that followed it ("\r\n",
// "\n", or "" for a last line without one), so that it can be put together
// again byte for byte.
struct IniLines {
    bool byteOrderMark = false;
    std::vector<std::string> lines;
    std::vector<std::string> ends;

    // Example: "a\r\nb" gives lines {"a", "b"} and ends {"\r\n", ""}. "a\n" gives one line and no
    // trailing empty one, and empty input gives no lines at all.
    static IniLines split(std::string_view bytes) {
        IniLines out;
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            out.byteOrderMark = true;
            bytes.remove_prefix(kByteOrderMark.size());
        }
        while (!bytes.empty()) {
            auto lf = bytes.find('\n');
            std::string_view line = bytes.substr(0, lf);
            std::string end;
            if (lf == std::string_view::npos) {
                bytes = {};
            } else {
                bytes.remove_prefix(lf + 1);
                end = "\n";
                // A CR counts as part of the line end only when an LF follows it; a last line
                // ending in a lone CR keeps the CR in its text.
                if (!line.empty() && line.back() == '\r') {
                    line.remove_suffix(1);
                    end = "\r\n";
                }
            }
            out.lines.emplace_back(line);
            out.ends.push_back(std::move(end));
        }
        return out;
    }

    std::string joined() const {
        std::string out = byteOrderMark ? std::string(kByteOrderMark) : std::string();
        for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + ends[i];
        return out;
    }

    // The line end the file uses: the first one it has; LF for a file without any.
    std::string endStyle() const {
        for (const auto& end : ends)
            if (!end.empty()) return end;
        return "\n";
    }

    // at may be lines.size() to append. When the line before at is a last line without a line end,
    // it gets the file's style first; otherwise the new line would run on from it, as "k=1"
    // followed by "x=2\n" would give "k=1x=2".
    void insertLine(std::size_t at, std::string line) {
        std::string style = endStyle();
        if (at > 0 && ends[at - 1].empty()) ends[at - 1] = style;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        // The inserted line always gets a line end, even at the end of the file.
        ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), style);
    }
};

// "[name]" (surrounding blanks allowed): the name with its blanks removed.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // rfind takes the last ']', so "[a] ; x" names "a" and "[a]b]" names "a]b". "[]" gives an
    // empty name, which no trimmed, non-empty section matches.
    auto close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    line = trim(line);
    return !line.empty() && line.front() == ';';
}

// "key=value": the key with its blanks removed. Comments and headers are no keys.
std::optional<std::string_view> keyName(std::string_view line) {
    // Checked first so that a comment such as "; a=b" or a header containing "=" is never taken as
    // a key. A line "=x" gives an empty key.
    if (isComment(line) || sectionName(line)) return std::nullopt;
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(line.substr(0, eq));
}

// Where a section and one of its keys sit in the file.
struct Place {
    std::optional<std::size_t> header;  // line of "[section]"
    std::size_t sectionEnd = 0;         // first line after the section
    std::optional<std::size_t> keyLine;
};

// Only the first header matching section counts, and the scan stops at the next header after it. A
// key in a repeated section, or before any header, is therefore never found. sectionEnd is
// lines.size() when the section runs to the end, and also when there is no header.
Place locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lines[i]);
        if (!place.header) {
            if (name && equalsNoCase(*name, section)) place.header = i;
            continue;
        }
        if (name) {
            place.sectionEnd = i;
            return place;
        }
        // The first matching key wins; later duplicates stay where they are.
        if (!place.keyLine) {
            auto k = keyName(lines[i]);
            if (k && equalsNoCase(*k, key)) place.keyLine = i;
        }
    }
    place.sectionEnd = lines.size();
    return place;
}

// Strips one matching pair of double or single quotes: "\"a b\"" gives "a b", while "\"a'" and a
// lone quote come back unchanged.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Gives nullopt for a missing file, for anything that is not a regular file (such as a folder) and
// for open or read errors. Binary mode keeps the CRs, so split() can tell CRLF from LF.
std::optional<std::string> readBytes(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool hasAny(std::string_view text, std::string_view chars) {
    return text.find_first_of(chars) != std::string_view::npos;
}

// The length 3 keeps the NUL in the view; built from the literal alone, the view would end before
// it.
const std::string_view kLineBreaks("\r\n\0", 3);

// Each rule makes the written line read back the same. A line end would split the line, and a key
// containing "=" would read back cut at it. A key starting with ';' would read as a comment and
// one starting with '[' as a header. The value may be empty, and its surrounding blanks and quotes
// are not refused, so " x " reads back as "x".
bool storableNames(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    if (hasAny(section, kLineBreaks) || hasAny(key, kLineBreaks) || hasAny(value, kLineBreaks)) return false;
    if (hasAny(section, "]") || hasAny(key, "=")) return false;
    return key.front() != ';' && key.front() != '[';
}

// Writes bytes next to target under a fresh name and renames it over target.
// perms are those of the file replaced, fs::perms::unknown for a new file.
bool replaceFile(const fs::path& target, const std::string& bytes, fs::perms perms) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        fs::path temp = target.parent_path() / ("." + target.filename().string() + suffix);
        // "x": fail rather than reuse a name that exists already.
        std::FILE* out = std::fopen(temp.string().c_str(), "wbx");
        // A failed open whose name now exists is a clash with another file and moves on to the
        // next name; any other failure gives up.
        if (!out) {
            std::error_code ec;
            if (fs::exists(temp, ec)) continue;
            return false;
        }
        // Flush and close run even after a short write, and a failure in any of the three counts
        // as a failed write. The temporary file is therefore closed before it is removed.
        bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        written = std::fflush(out) == 0 && written;
        written = std::fclose(out) == 0 && written;
        std::error_code ec;
        if (written && perms != fs::perms::unknown) fs::permissions(temp, perms, ec);  // best effort
        if (written) {
            // The rename is the step that replaces the old file; until it succeeds, the target is
            // untouched.
            fs::rename(temp, target, ec);
            if (!ec) return true;
        }
        // A failed write or rename leaves no temporary file behind.
        fs::remove(temp, ec);
        return false;
    }
    return false;
}

}  // namespace

// Only the lines are kept, since the byte-order mark and line ends matter only for writing.
ProfileText::ProfileText(std::string_view bytes) : lines_(IniLines::split(bytes).lines) {}

std::string ProfileText::value(std::string_view section, std::string_view key, std::string_view fallback) const {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::string(fallback);
    Place place = locate(lines_, section, key);
    if (!place.keyLine) return std::string(fallback);
    std::string_view line = lines_[*place.keyLine];
    // find('=') always succeeds here, because locate only reports lines that keyName accepted.
    // Example: "Name = \"a b\" " gives "a b", and "Name=" gives empty text rather than fallback.
    return std::string(unquote(trim(line.substr(line.find('=') + 1))));
}

std::vector<std::pair<std::string, std::string>> ProfileText::section(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    section = trim(section);
    if (section.empty()) return entries;
    bool inside = false;
    for (const std::string& line : lines_) {
        // Keys before the first header and empty keys such as "=x" are skipped; a key written
        // twice comes out twice, in file order.
        if (auto name = sectionName(line)) {
            // The first section of that name is the one read, as for single keys.
            if (inside) break;
            inside = equalsNoCase(*name, section);
            continue;
        }
        if (!inside) continue;
        auto key = keyName(line);
        if (!key || key->empty()) continue;
        std::string_view value = trim(std::string_view(line).substr(line.find('=') + 1));
        entries.emplace_back(std::string(*key), std::string(unquote(value)));
    }
    return entries;
}

std::string readProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
    // Blank names give fallback before the file is touched.
    if (trim(section).empty() || trim(key).empty()) return std::string(fallback);
    auto bytes = readBytes(file);
    if (!bytes) return std::string(fallback);
    return ProfileText(*bytes).value(section, key, fallback);
}

std::vector<std::pair<std::string, std::string>> readProfileSection(const fs::path& file,
                                                                    std::string_view section) {
    if (trim(section).empty()) return {};
    auto bytes = readBytes(file);
    if (!bytes) return {};
    return ProfileText(*bytes).section(section);
}

bool writeProfileString(const fs::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = trim(section);
    key = trim(key);
    // A path with no file name, such as one ending in a separator, cannot be written.
    if (!storableNames(section, key, value) || file.filename().empty()) return false;

    // A link to the settings file keeps pointing at it: write where it leads.
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(file, ec)) {
        target = fs::canonical(file, ec);
        if (ec) return false;
    }

    // An error while checking fails the call, so a file that could not be examined is never
    // treated as missing and replaced.
    bool exists = fs::exists(target, ec);
    if (ec) return false;
    std::string original;
    fs::perms perms = fs::perms::unknown;
    if (exists) {
        auto bytes = readBytes(target);
        if (!bytes) return false;
        original = std::move(*bytes);
        // Carried over to the replacement file; it stays unknown for a new file.
        perms = fs::status(target, ec).permissions();
    }

    IniLines ini = IniLines::split(original);
    Place place = locate(ini.lines, section, key);
    std::string entry = std::string(key) + "=" + std::string(value);
    if (place.keyLine) {
        // Keep the key's spelling and the spacing around "=", replace what follows.
        std::string& line = ini.lines[*place.keyLine];
        // Example: "Name = old ; note" becomes "Name = new". The spaces or tabs after "=" stay,
        // and everything after them is replaced, trailing comment and quotes included. The line's
        // end is untouched.
        std::size_t start = line.find('=') + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        line = line.substr(0, start) + std::string(value);
    } else if (place.header) {
        std::size_t at = place.sectionEnd;
        while (at > *place.header + 1 && trim(ini.lines[at - 1]).empty()) --at;
        ini.insertLine(at, entry);
    } else {
        // A blank line separates the new section from a non-blank last line; an empty file gets
        // none. All new lines take the file's line-end style, which is LF for an empty file.
        if (!ini.lines.empty() && !trim(ini.lines.back()).empty()) ini.insertLine(ini.lines.size(), "");
        ini.insertLine(ini.lines.size(), "[" + std::string(section) + "]");
        ini.insertLine(ini.lines.size(), entry);
    }

    std::string updated = ini.joined();
    // An existing file whose contents did not change is not rewritten, so its modification time
    // and permissions stay as they were.
    if (exists && updated == original) return true;
    // Only a new file needs its folders created; a target without a folder part lies in the
    // current directory.
    if (!exists && !target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return false;
    }
    return replaceFile(target, updated, perms);
}

bool removeProfileKey(const fs::path& file, std::string_view section, std::string_view key) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return false;
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(file, ec)) {
        target = fs::canonical(file, ec);
        if (ec) return false;
    }
    // A missing file leaves nothing to remove, so the call returns true, unless the existence
    // check itself failed.
    if (!fs::exists(target, ec)) return !ec;
    auto bytes = readBytes(target);
    if (!bytes) return false;
    IniLines ini = IniLines::split(*bytes);
    Place place = locate(ini.lines, section, key);
    // A missing key needs no write, so the file is left untouched.
    if (!place.keyLine) return true;
    const auto at = static_cast<std::ptrdiff_t>(*place.keyLine);
    // A last line without a line end passes its lack of one to the line before it.
    if (*place.keyLine + 1 == ini.lines.size() && at > 0) ini.ends[*place.keyLine - 1] = ini.ends[*place.keyLine];
    ini.lines.erase(ini.lines.begin() + at);
    ini.ends.erase(ini.ends.begin() + at);
    // The file's permissions carry over to the replacement.
    return replaceFile(target, ini.joined(), fs::status(target, ec).permissions());
}

}  // namespace tovel
