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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// A file split into lines, each with the line end that followed it ("\r\n",
// "\n", or "" for a last line without one), so that it can be put together
// again byte for byte.
struct IniLines {
    bool byteOrderMark = false;
    std::vector<std::string> lines;
    std::vector<std::string> ends;

    static IniLines Split(std::string_view bytes) {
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

    std::string Join() const {
        std::string out = byteOrderMark ? std::string(kByteOrderMark) : std::string();
        for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + ends[i];
        return out;
    }

    // The line end the file uses: the first one it has; LF for a file without any.
    std::string EndStyle() const {
        for (const auto& end : ends)
            if (!end.empty()) return end;
        return "\n";
    }

    void Insert(std::size_t at, std::string line) {
        std::string style = EndStyle();
        if (at > 0 && ends[at - 1].empty()) ends[at - 1] = style;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), style);
    }
};

// "[name]" (surrounding blanks allowed): the name with its blanks removed.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    auto close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

// "key=value": the key with its blanks removed. Comments and headers are no keys.
std::optional<std::string_view> KeyName(std::string_view line) {
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

// Where a section and one of its keys sit in the file.
struct Place {
    std::optional<std::size_t> header;  // line of "[section]"
    std::size_t sectionEnd = 0;         // first line after the section
    std::optional<std::size_t> keyLine;
};

Place Locate(const IniLines& ini, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        auto name = SectionName(ini.lines[i]);
        if (!place.header) {
            if (name && EqualsNoCase(*name, section)) place.header = i;
            continue;
        }
        if (name) {
            place.sectionEnd = i;
            return place;
        }
        if (!place.keyLine) {
            auto k = KeyName(ini.lines[i]);
            if (k && EqualsNoCase(*k, key)) place.keyLine = i;
        }
    }
    place.sectionEnd = ini.lines.size();
    return place;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool HasAny(std::string_view text, std::string_view chars) {
    return text.find_first_of(chars) != std::string_view::npos;
}

const std::string_view kLineBreaks("\r\n\0", 3);

bool StorableNames(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    if (HasAny(section, kLineBreaks) || HasAny(key, kLineBreaks) || HasAny(value, kLineBreaks)) return false;
    if (HasAny(section, "]") || HasAny(key, "=")) return false;
    return key.front() != ';' && key.front() != '[';
}

// Writes bytes next to target under a fresh name and renames it over target.
// perms are those of the file replaced, fs::perms::unknown for a new file.
bool ReplaceFile(const fs::path& target, const std::string& bytes, fs::perms perms) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        fs::path temp = target.parent_path() / ("." + target.filename().string() + suffix);
        // "x": fail rather than reuse a name that exists already.
        std::FILE* out = std::fopen(temp.string().c_str(), "wbx");
        if (!out) {
            std::error_code ec;
            if (fs::exists(temp, ec)) continue;
            return false;
        }
        bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        written = std::fflush(out) == 0 && written;
        written = std::fclose(out) == 0 && written;
        std::error_code ec;
        if (written && perms != fs::perms::unknown) fs::permissions(temp, perms, ec);  // best effort
        if (written) {
            fs::rename(temp, target, ec);
            if (!ec) return true;
        }
        fs::remove(temp, ec);
        return false;
    }
    return false;
}

}  // namespace

std::string ReadProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
    section = Trim(section);
    key = Trim(key);
    auto bytes = ReadBytes(file);
    if (!bytes || section.empty() || key.empty()) return std::string(fallback);
    IniLines ini = IniLines::Split(*bytes);
    Place place = Locate(ini, section, key);
    if (!place.keyLine) return std::string(fallback);
    std::string_view line = ini.lines[*place.keyLine];
    return std::string(Unquote(Trim(line.substr(line.find('=') + 1))));
}

std::vector<std::pair<std::string, std::string>> ReadProfileSection(const fs::path& file,
                                                                    std::string_view section) {
    std::vector<std::pair<std::string, std::string>> entries;
    section = Trim(section);
    auto bytes = ReadBytes(file);
    if (!bytes || section.empty()) return entries;
    IniLines ini = IniLines::Split(*bytes);
    bool inside = false;
    for (const std::string& line : ini.lines) {
        if (auto name = SectionName(line)) {
            // The first section of that name is the one read, as for single keys.
            if (inside) break;
            inside = EqualsNoCase(*name, section);
            continue;
        }
        if (!inside) continue;
        auto key = KeyName(line);
        if (!key || key->empty()) continue;
        std::string_view value = Trim(std::string_view(line).substr(line.find('=') + 1));
        entries.emplace_back(std::string(*key), std::string(Unquote(value)));
    }
    return entries;
}

bool WriteProfileString(const fs::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!StorableNames(section, key, value) || file.filename().empty()) return false;

    // A link to the settings file keeps pointing at it: write where it leads.
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(file, ec)) {
        target = fs::canonical(file, ec);
        if (ec) return false;
    }

    bool exists = fs::exists(target, ec);
    if (ec) return false;
    std::string original;
    fs::perms perms = fs::perms::unknown;
    if (exists) {
        auto bytes = ReadBytes(target);
        if (!bytes) return false;
        original = std::move(*bytes);
        perms = fs::status(target, ec).permissions();
    }

    IniLines ini = IniLines::Split(original);
    Place place = Locate(ini, section, key);
    std::string entry = std::string(key) + "=" + std::string(value);
    if (place.keyLine) {
        // Keep the key's spelling and the spacing around "=", replace what follows.
        std::string& line = ini.lines[*place.keyLine];
        std::size_t start = line.find('=') + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        line = line.substr(0, start) + std::string(value);
    } else if (place.header) {
        std::size_t at = place.sectionEnd;
        while (at > *place.header + 1 && Trim(ini.lines[at - 1]).empty()) --at;
        ini.Insert(at, entry);
    } else {
        if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.Insert(ini.lines.size(), "");
        ini.Insert(ini.lines.size(), "[" + std::string(section) + "]");
        ini.Insert(ini.lines.size(), entry);
    }

    std::string updated = ini.Join();
    if (exists && updated == original) return true;
    if (!exists && !target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return false;
    }
    return ReplaceFile(target, updated, perms);
}

}  // namespace tovel
