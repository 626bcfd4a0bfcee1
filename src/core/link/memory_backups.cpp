/*
 * Names, writes, lists, prunes and reads back the memory-image backup files of one folder.
 * backupName and parseBackupName mirror each other: the time text, operation word, percent-encoded
 * model and optional sequence go into a name and come back out, so list rebuilds every
 * MemoryBackup from the file name alone and skips files that do not parse. keep takes the next
 * sequence for the current second from list, writes through a temporary file, renames it into
 * place and then prunes by list's newest-first order. open checks only that a file holds exactly
 * one image's worth of bytes.
 */
#include "link/memory_backups.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tovel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".img";
constexpr std::size_t kTimeLength = 16;  // "20261212T203000Z"

// '.' and '%' are never plain, so the first '.' of an encoded model always starts the sequence
// suffix and '%' always starts an escape.
bool plainModelChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::string encodeModel(std::string_view model) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : model) {
        if (plainModelChar(c)) {
            out.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            // The high nibble, then the low one, in upper case: a space in the model becomes
            // "%20", so "A B" is written "A%20B".
            out += {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        }
    }
    return out;
}

// Only upper-case hex digits count, as encodeModel writes them; a name with lower-case escapes is
// not read as a backup.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodeModel(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (plainModelChar(text[i])) {
            out.push_back(text[i]);
            continue;
        }
        // An escape needs both of its hex digits inside the text; any other character that is not
        // plain also makes the whole name no backup's name.
        if (text[i] != '%' || i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi << 4 | lo));
        i += 2;
    }
    return out;
}

// Checks only the shape of the time text: eight digits, 'T', six digits, 'Z'. Ranges of month,
// hour and the rest are not checked.
bool timeTextValid(std::string_view time) {
    if (time.size() != kTimeLength || time[8] != 'T' || time[15] != 'Z') return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && (time[i] < '0' || time[i] > '9')) return false;
    return true;
}

// Sequence 0 adds no suffix; parseBackupName rejects a suffix with a leading zero, so every backup
// has exactly one name.
std::string backupName(const std::string& time, BackupOperation operation, std::string_view model, int sequence) {
    std::string name = time + "-" + backupOperationName(operation) + "-" + encodeModel(model);
    if (sequence > 0) name += "." + std::to_string(sequence);
    return name + std::string(kExtension);
}

// The time text is fixed-width digits, so comparing it as a string orders it by time; equal times
// fall back to the sequence and then the file name, which gives list one fixed order.
bool newer(const MemoryBackup& a, const MemoryBackup& b) {
    if (a.time != b.time) return a.time > b.time;
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.path.filename() > b.path.filename();
}

}  // namespace

const char* backupOperationName(BackupOperation operation) {
    // Any operation other than Write is named "read".
    return operation == BackupOperation::Write ? "write" : "read";
}

std::string backupTimeText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Whole seconds after the epoch are split into the UTC day and the time within it; the text
    // comes out as YYYYMMDDTHHMMSSZ.
    const auto seconds = floor<std::chrono::seconds>(when);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<MemoryBackup> parseBackupName(const fs::path& file) {
    const std::string name = file.filename().string();
    // The name must at least hold the time text and ".img", so temporary ".part" files never count
    // as backups.
    if (name.size() < kTimeLength + kExtension.size() || !name.ends_with(kExtension)) return std::nullopt;
    std::string_view rest(name);
    rest.remove_suffix(kExtension.size());
    MemoryBackup backup;
    backup.path = file;
    backup.time = std::string(rest.substr(0, kTimeLength));
    if (!timeTextValid(backup.time) || rest.size() <= kTimeLength || rest[kTimeLength] != '-') return std::nullopt;
    rest.remove_prefix(kTimeLength + 1);
    // The operation ends at the first '-' after the time; further dashes belong to the model,
    // which may keep '-' unescaped.
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view operation = rest.substr(0, dash);
    if (operation == "read")
        backup.operation = BackupOperation::Read;
    else if (operation == "write")
        backup.operation = BackupOperation::Write;
    else
        return std::nullopt;
    rest.remove_prefix(dash + 1);
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) {
        const std::string_view digits = rest.substr(dot + 1);
        // At most six digits keeps std::stoi within int; a leading zero, an empty suffix or any
        // non-digit makes the name no backup's name.
        if (digits.empty() || digits.size() > 6 || digits.front() == '0') return std::nullopt;
        for (char c : digits)
            if (c < '0' || c > '9') return std::nullopt;
        backup.sequence = std::stoi(std::string(digits));
        rest = rest.substr(0, dot);
    }
    const auto model = decodeModel(rest);
    if (!model) return std::nullopt;
    backup.model = *model;
    return backup;
}

MemoryBackups::MemoryBackups(fs::path folder, std::size_t kept) : folder_(std::move(folder)), kept_(kept) {}

MemoryBackups::Kept MemoryBackups::keep(const MemoryImage& image, BackupOperation operation, std::string_view model,
                                        std::chrono::system_clock::time_point when) {
    Kept result;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        result.error = "cannot make the backup folder " + folder_.string() + ": " + ec.message();
        return result;
    }
    // Backups within one second follow each other by their sequence number.
    const std::string time = backupTimeText(when);
    // The sequence is one past the highest one already used within this second, whatever the
    // operation or model.
    int sequence = 0;
    for (const MemoryBackup& earlier : list())
        if (earlier.time == time) sequence = std::max(sequence, earlier.sequence + 1);
    fs::path target = folder_ / backupName(time, operation, model, sequence);
    while (fs::exists(target, ec)) target = folder_ / backupName(time, operation, model, ++sequence);
    // The image is first written under another name and renamed only when complete, so a backup
    // named ".img" always holds a whole write.
    const fs::path partial = target.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
        out.close();
        if (!out) {
            fs::remove(partial, ec);
            result.error = "cannot write the backup " + target.string();
            return result;
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        result.error = "cannot write the backup " + target.string() + ": " + ec.message();
        return result;
    }
    // Parsing the new name gives the same fields list would report for it.
    result.backup = parseBackupName(target);

    const std::vector<MemoryBackup> all = list();
    // list is newest first, so every entry from index kept_ on is one of the oldest; failures to
    // remove are ignored.
    for (std::size_t i = kept_; i < all.size(); ++i) fs::remove(all[i].path, ec);
    return result;
}

std::vector<MemoryBackup> MemoryBackups::list() const {
    std::vector<MemoryBackup> backups;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields an empty list; an error while iterating
    // ends the list early.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (auto backup = parseBackupName(it->path())) backups.push_back(std::move(*backup));
    }
    std::sort(backups.begin(), backups.end(), newer);
    return backups;
}

std::optional<MemoryImage> MemoryBackups::open(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MemoryImage image;
    // Only the size is checked: a file of exactly one image's length is accepted whatever it
    // holds.
    if (bytes.size() != image.bytes.size()) {
        error = file.string() + " holds " + std::to_string(bytes.size()) + " bytes; a memory image has " +
                std::to_string(image.bytes.size());
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), image.bytes.begin());
    return image;
}

}  // namespace tovel
