/*
 * Turns the simulator's option values into entries of RadioFaults, bytes of the InfoBlock and
 * fields of RadioIdentity. Every number goes through parseOptionNumber with its own inclusive
 * upper limit. Block options add a count per block in a map, and frame options collect frame
 * numbers in a set. The garbage and info options read byte lists through hexByteList. Each
 * function returns an empty string when it took the value and otherwise a message that begins with
 * the option's name; each writes its target only after every check has passed, so a rejected value
 * leaves the settings as they were.
 */
#include "sim/fault_options.h"

#include <charconv>

#include "link/image_map.h"
#include "link/link_frames.h"

namespace tovel::sim {

namespace {

// Upper limits handed to parseOptionNumber for frame numbers and per-block counts, small enough
// that the parsed value still fits the int it is cast to.
constexpr long kMaxFrame = 100'000'000;
constexpr long kMaxTimes = 1'000'000;
// The block that holds the last byte of the information block, so block numbers from 0 up to the
// end of the information block pass and nothing beyond it does.
constexpr long kMaxBlock = (image_map::kInfoBlockAddress + image_map::kInfoBlockSize) / link::kBlockLength - 1;

// Only 0x20..0x7E passes. Where char is signed, bytes of 0x80 and above are negative and fail the
// first test, so they are refused too. An empty text counts as printable.
bool printable(std::string_view text) {
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// "BLOCK[:TIMES]" into a block -> times entry.
std::string addBlockTimes(std::map<int, int>& table, std::string_view value, const char* what) {
    // Without a colon, npos makes substr take the whole value as the block, and TIMES stays 1.
    const auto colon = value.find(':');
    const auto block = parseOptionNumber(value.substr(0, colon), kMaxBlock);
    if (!block)
        return std::string(what) + ": \"" + std::string(value) + "\" does not start with a block number 0.." +
               std::to_string(kMaxBlock) + " (address / 16)";
    long times = 1;
    if (colon != std::string_view::npos) {
        const auto parsed = parseOptionNumber(value.substr(colon + 1), kMaxTimes);
        // An empty count such as "5:" fails to parse and "5:0" fails the range test; both are
        // reported with the same message.
        if (!parsed || *parsed < 1)
            return std::string(what) + ": \"" + std::string(value) + "\" needs a count of 1 or more after the colon";
        times = *parsed;
    }
    // Counts for a block add up: giving "--bad-chk 5" and then "--bad-chk 5:2" leaves block 5 with
    // 3.
    table[static_cast<int>(*block)] += static_cast<int>(times);
    return {};
}

std::string addFrameNumber(std::set<int>& frames, std::string_view value, const char* what) {
    const auto n = parseOptionNumber(value, kMaxFrame);
    // Frames count from 1, so 0 is refused; the same frame given twice is kept only once by the
    // set.
    if (!n || *n < 1) return std::string(what) + ": \"" + std::string(value) + "\" is not a frame number (1 or more)";
    frames.insert(static_cast<int>(*n));
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<long> parseOptionNumber(std::string_view text, long limit) {
    int base = 10;
    // The prefix needs at least one character after it. "0x" alone stays decimal, parses only its
    // "0" and is refused because the end is not reached. "0x1F" and "31" both give 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars accepts a leading minus for long, hence the value < 0 test. Trailing characters
    // such as "12a" are refused by the end test, and the limit itself is still accepted.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit) return std::nullopt;
    return value;
}

std::string addDeafFrame(RadioFaults& faults, std::string_view value) {
    return addFrameNumber(faults.deafToFrames, value, "--deaf-frame");
}

std::string addSplitReply(RadioFaults& faults, std::string_view value) {
    return addFrameNumber(faults.splitReplyToFrames, value, "--split-reply");
}

std::string addBadChecksum(RadioFaults& faults, std::string_view value) {
    return addBlockTimes(faults.badChecksumOnBlock, value, "--bad-chk");
}

std::string addSendAgain(RadioFaults& faults, std::string_view value) {
    return addBlockTimes(faults.sendAgainOnBlock, value, "--send-again");
}

std::string addDropWrite(RadioFaults& faults, std::string_view value) {
    return addBlockTimes(faults.dropWriteOfBlock, value, "--drop-write");
}

namespace {

// Bytes in two hexadecimal digits each, blanks and commas between them allowed.
std::optional<link::Bytes> hexByteList(std::string_view hex) {
    link::Bytes bytes;
    // i moves by 1 over a separator or by 2 over a pair, so separators may sit only between pairs.
    // "FF,00" gives {0xFF, 0x00}, while "F F" or an odd count like "FF0" fails because a pair
    // lacks its second digit. A text of separators only gives an empty list, which callers check.
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ' || hex[i] == ',') {
            ++i;
            continue;
        }
        const int hi = hexDigit(hex[i]);
        const int lo = i + 1 < hex.size() ? hexDigit(hex[i + 1]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
        i += 2;
    }
    return bytes;
}

}  // namespace

std::string addGarbage(RadioFaults& faults, std::string_view value) {
    const auto colon = value.find(':');
    const auto frame = parseOptionNumber(value.substr(0, colon), kMaxFrame);
    // Unlike the block options, the colon is required here; frame 0 is refused as in
    // addFrameNumber.
    if (colon == std::string_view::npos || !frame || *frame < 1)
        return "--garbage: \"" + std::string(value) + "\" is not FRAME:HEXBYTES (for example 3:FF00)";
    std::string_view hex = value.substr(colon + 1);
    const auto bytes = hexByteList(hex);
    if (!bytes)
        return "--garbage: \"" + std::string(hex) + "\" is not a list of bytes in two hexadecimal digits each";
    if (bytes->empty()) return "--garbage: \"" + std::string(value) + "\" gives no bytes after the colon";
    // operator[] creates the frame's entry on first use, so a second --garbage for the same frame
    // appends its bytes after the first ones.
    link::Bytes& garbage = faults.garbageBeforeReply[static_cast<int>(*frame)];
    garbage.insert(garbage.end(), bytes->begin(), bytes->end());
    return {};
}

std::string setInfoBytes(InfoBlock& info, std::string_view value) {
    const auto colon = value.find(':');
    // The offset limit is the last byte index of the information block.
    const auto offset = parseOptionNumber(value.substr(0, colon), image_map::kInfoBlockSize - 1);
    if (colon == std::string_view::npos || !offset)
        return "--info: \"" + std::string(value) + "\" is not OFFSET:HEXBYTES with OFFSET 0..0xFF (for example 0xF0:D5C5C8FD00)";
    const auto bytes = hexByteList(value.substr(colon + 1));
    if (!bytes || bytes->empty())
        return "--info: \"" + std::string(value.substr(colon + 1)) + "\" is not a list of bytes in two hexadecimal digits each";
    // The whole range is checked before any byte is written, so the write is all or nothing. For
    // example, 0xF0 with five bytes ends at 245 and fits, while 0xFE with three bytes would need
    // 257 and is refused.
    if (*offset + static_cast<long>(bytes->size()) > image_map::kInfoBlockSize)
        return "--info: " + std::to_string(bytes->size()) + " bytes at offset " + std::to_string(*offset) +
               " run past the end of the 256-byte information block";
    for (std::size_t i = 0; i < bytes->size(); ++i) info[static_cast<int>(*offset) + static_cast<int>(i)] = (*bytes)[i];
    return {};
}

std::string checkPassword(std::string_view password) {
    // This only checks the password; storing it is the caller's job. An empty password passes both
    // tests.
    if (password.size() > static_cast<std::size_t>(link::kPasswordLength))
        return "--password: the radio keeps at most " + std::to_string(link::kPasswordLength) + " characters";
    if (!printable(password)) return "--password: use printable ASCII characters only";
    return {};
}

std::string setModelName(RadioIdentity& identity, std::string_view model) {
    // A length of 1..kIdentModelLength is required, and it is checked before the characters are
    // tested as printable.
    if (model.empty() || model.size() > static_cast<std::size_t>(link::kIdentModelLength) || !printable(model))
        return "--model: give 1 to " + std::to_string(link::kIdentModelLength) + " printable ASCII characters";
    identity.modelName = std::string(model);
    return {};
}

std::string setBand(RadioIdentity& identity, std::string_view band) {
    const auto code = parseOptionNumber(band, 255);
    if (!code) return "--band: \"" + std::string(band) + "\" is not a band code 0..255";
    // The limit of 255 passed to the parser makes this narrowing cast lossless.
    identity.bandCode = static_cast<uint8_t>(*code);
    return {};
}

std::string setVersion(RadioIdentity& identity, std::string_view version) {
    // The version needs exactly kIdentVersionLength characters, not up to that many.
    if (version.size() != static_cast<std::size_t>(link::kIdentVersionLength) || !printable(version))
        return "--version: give " + std::to_string(link::kIdentVersionLength) +
               " printable ASCII characters (for example V102)";
    identity.version = std::string(version);
    return {};
}

}  // namespace tovel::sim
