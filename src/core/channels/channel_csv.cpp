/*
 * Turns the document's channels into CSV text and reads such text back into CsvChannels rows and
 * notes. The own format has channel, group and position columns followed by every record field
 * except channelNumber, in layout order. Frequencies are written as MHz with five decimals, stored
 * texts that are not all digits as "hex:" bytes, and tones by name, "off" or "#" and a number.
 * readChannelsCsv picks the format from the first header cell and hands common-format text to
 * common_csv. An own-format row starts from the stored or a fresh channel and overwrites only the
 * columns it carries; a row with any refusing note is left out, but its notes are kept.
 */
#include "channels/channel_csv.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>

#include "base/csv_text.h"
#include "base/text.h"
#include "channels/common_csv.h"
#include "document/channel_table.h"
#include "freq/tones.h"

namespace tovel {
namespace {

constexpr std::string_view kHexPrefix = "hex:";
constexpr std::string_view kToneOff = "off";
constexpr std::string_view kChannelColumn = "channel";
constexpr std::string_view kGroupColumn = "group";
constexpr std::string_view kPositionColumn = "position";

// The stored digit texts are written in MHz; a stored text that is not all
// digits (an erased slot, a text from elsewhere) is written byte for byte.
std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(kHexPrefix);
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

// The prefix is dropped unchecked, so callers test for it first; exactly two digits of either case
// are needed per stored byte, so a 7-byte field needs 14 digits and any other length gives
// nothing.
std::optional<std::string> bytesOfHex(std::string_view text, std::size_t size) {
    text.remove_prefix(kHexPrefix.size());
    if (text.size() != 2 * size) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = nibble(text[i]), low = nibble(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An 8-digit receive text "02761500" is 27.61500 MHz; a 7-digit offset
// "0010000" is 0.10000 MHz.
template <std::size_t N>
std::string frequencyCell(const FixedText<N>& stored, const FixedText<N>& blank) {
    // A field equal to the fresh channel's blank becomes an empty cell, which readOwnRow turns
    // back into that blank.
    if (stored == blank) return "";
    const std::string raw = stored.raw();
    if (!allDigits(raw)) return hexOf(raw);
    // The point goes before the last five digits: three integer digits for 8-byte fields, two for
    // 7-byte ones.
    const std::size_t integerDigits = N - 5;
    return formatFixed(*parseNumber(raw.substr(0, integerDigits) + "." + raw.substr(integerDigits)), 5);
}

// MHz as N digits with five decimals; nothing when it does not fit.
std::optional<std::string> storedDigits(double mhz, std::size_t n) {
    // For 27.615 and n 8: "27.61500" loses its point to give "2761500", then one zero is put in
    // front to give "02761500"; 1000 MHz needs 9 digits and gives nothing. formatFixed rounds to
    // five decimals first.
    if (mhz < 0) return std::nullopt;
    std::string digits = formatFixed(mhz, 5);
    digits.erase(digits.find('.'), 1);
    if (digits.size() > n) return std::nullopt;
    digits.insert(0, n - digits.size(), '0');
    return digits;
}

std::string toneCell(int tone) {
    // A number outside 0..kToneCount-1 is written as "#" and the number, so that it reads back
    // unchanged.
    if (tone == 0) return std::string(kToneOff);
    if (tone < 0 || tone >= kToneCount) return "#" + std::to_string(tone);
    return toneText(tone, "");
}

std::optional<int16_t> toneOfCell(std::string_view text) {
    const std::string t = trimBlanks(text);
    if (t.empty() || equalsNoCase(t, kToneOff)) return int16_t{0};
    // "#" and a whole number in int16_t range is taken as it stands, with no kToneCount check, so
    // that what toneCell writes reads back.
    if (t.front() == '#') {
        const auto number = parseNumber(t.substr(1));
        if (!number || *number != static_cast<int16_t>(*number)) return std::nullopt;
        return static_cast<int16_t>(*number);
    }
    // Next comes a tone name, with case ignored; index 0 is never matched here.
    for (int i = 1; i < kToneCount; ++i)
        if (equalsNoCase(toneText(i, ""), t)) return static_cast<int16_t>(i);
    // "67" for "67.0"
    if (const auto hz = parseNumber(typedDecimalText(t))) {
        const std::string tenth = formatFixed(*hz, 1);
        for (int i = 1; i < kToneCount; ++i)
            if (toneText(i, "") == tenth) return static_cast<int16_t>(i);
    }
    return std::nullopt;
}

template <class T>
std::optional<T> integerOf(std::string_view text) {
    // Only whole numbers in T's range pass: "3.5" gives nothing, and so does "40000" for int16_t.
    const auto number = parseNumber(text);
    if (!number || *number != static_cast<double>(static_cast<long long>(*number))) return std::nullopt;
    const auto whole = static_cast<long long>(*number);
    if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(whole);
}

// The record's fields after channelNumber, by name, in layout order.
std::vector<std::string> recordColumns() {
    std::vector<std::string> names;
    ChannelRecord sample;
    auto visit = [&](std::size_t, const char* name, auto&) {
        if (std::string_view(name) != "channelNumber") names.emplace_back(name);
    };
    ChannelRecord::layout(sample, visit);
    return names;
}

const std::vector<std::string>& ownColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> all{std::string(kChannelColumn), std::string(kGroupColumn),
                                     std::string(kPositionColumn)};
        for (auto& name : recordColumns()) all.push_back(name);
        return all;
    }();
    return columns;
}

std::vector<std::string> ownRow(int number, const ChannelRecord* channel) {
    const int group = GroupOfChannel(number);
    std::vector<std::string> row{std::to_string(number), std::to_string(group),
                                 std::to_string(number - GroupBase(group))};
    // Without a channel, the row is padded with empty cells to the header's width, which
    // readOwnRow reads as an empty position.
    if (!channel) {
        row.resize(ownColumns().size());
        return row;
    }
    const ChannelRecord fresh = freshChannel(number);
    auto visit = [&](std::size_t, const char* name, const auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        const std::string_view field(name);
        if (field == "channelNumber") return;
        // Every 8-byte text is compared with the fresh receive blank, and every 7-byte text with
        // the fresh offset blank.
        if constexpr (std::is_same_v<V, FixedText<8>>) row.push_back(frequencyCell(value, fresh.rxFrequency));
        else if constexpr (std::is_same_v<V, FixedText<7>>) row.push_back(frequencyCell(value, fresh.offsetFrequency));
        else if (field == "rxTone" || field == "txTone") row.push_back(toneCell(value));
        else row.push_back(std::to_string(value));
    };
    ChannelRecord::layout(*channel, visit);
    return row;
}

std::string headerLine(const std::vector<std::string>& columns) { return csvLine(columns); }

// Own format: one row into result.
void readOwnRow(const CsvRow& row, const std::vector<std::string>& header, const Document& document,
                const BandLimits& band, bool bandChecked, std::set<int>& seen, CsvChannels& result) {
    // The first header column with that name wins; a column missing from the header, or beyond the
    // row's length, gives nothing, which is not the same as an empty cell.
    auto cell = [&](std::string_view column) -> std::optional<std::string> {
        for (std::size_t i = 0; i < header.size() && i < row.fields.size(); ++i)
            if (header[i] == column) return trimBlanks(row.fields[i]);
        return std::nullopt;
    };
    std::vector<CsvNote> notes;
    auto refuse = [&](std::string column, CsvReason reason, std::string value) {
        notes.push_back({row.line, std::move(column), reason, std::move(value)});
    };

    int number = 0;
    // A filled channel column wins; otherwise group and position are used, and a position outside
    // the group becomes number 0, which is refused below as out of range.
    if (const auto text = cell(kChannelColumn); text && !text->empty()) {
        const auto n = integerOf<int>(*text);
        if (!n) refuse(std::string(kChannelColumn), CsvReason::BadNumber, *text);
        else number = *n;
    } else {
        const auto group = integerOf<int>(cell(kGroupColumn).value_or(""));
        const auto k = integerOf<int>(cell(kPositionColumn).value_or(""));
        if (!group || !k || *group < 0 || *group >= kGroupCount) {
            refuse(std::string(kChannelColumn), CsvReason::BadNumber, "");
        } else {
            number = *k >= 1 && *k <= GroupSize(*group) ? GroupBase(*group) + *k : 0;
        }
    }
    // These checks run only when the number itself was read; seen holds only accepted channel
    // rows, so a refused row or an empty-position row does not block a later row with the same
    // number.
    if (notes.empty() && (number < 1 || number > kMaxChannels))
        refuse(std::string(kChannelColumn), CsvReason::ChannelOutOfRange, std::to_string(number));
    if (notes.empty() && seen.count(number) > 0)
        refuse(std::string(kChannelColumn), CsvReason::Duplicate, std::to_string(number));
    if (!notes.empty()) {
        result.notes.insert(result.notes.end(), notes.begin(), notes.end());
        return;
    }

    // A row whose channel fields are all empty stands for an empty position.
    bool emptyPosition = true;
    for (const std::string& column : recordColumns())
        if (const auto text = cell(column); text && !text->empty()) emptyPosition = false;
    if (emptyPosition) {
        result.rows.push_back({row.line, number, std::nullopt});
        return;
    }

    // The row is based on the stored channel when the number exists, and on a fresh one otherwise.
    const auto existing = FindChannel(document, number);
    ChannelRecord channel = existing ? document.slots[*existing] : freshChannel(number);
    const ChannelRecord fresh = freshChannel(number);
    auto visit = [&](std::size_t, const char* name, auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        const std::string column(name);
        if (column == "channelNumber") return;
        const auto text = cell(column);
        if (!text) return;  // a column the file leaves out keeps the value
        if constexpr (std::is_same_v<V, FixedText<8>> || std::is_same_v<V, FixedText<7>>) {
            constexpr std::size_t n = V::size();
            // An empty frequency cell resets the field to the fresh blank; the band is checked
            // only for 8-byte fields, and only when bandChecked is set.
            if (text->empty()) {
                if constexpr (n == 8) value = fresh.rxFrequency;
                else value = fresh.offsetFrequency;
            } else if (text->starts_with(kHexPrefix)) {
                if (const auto bytes = bytesOfHex(*text, n)) value = *bytes;
                else refuse(column, CsvReason::BadValue, *text);
            } else if (const auto mhz = parseNumber(typedDecimalText(*text))) {
                const auto digits = storedDigits(*mhz, n);
                if (!digits) refuse(column, CsvReason::BadNumber, *text);
                else if (n == 8 && bandChecked && (*mhz < band.lower || *mhz > band.upper)) refuse(column, CsvReason::OutOfBand, *text);
                else value = *digits;
            } else {
                refuse(column, CsvReason::BadNumber, *text);
            }
        } else if (column == "rxTone" || column == "txTone") {
            if (const auto tone = toneOfCell(*text)) value = *tone;
            else refuse(column, CsvReason::UnknownTone, *text);
        } else if (!text->empty()) {  // an empty cell keeps the value
            if (const auto parsed = integerOf<V>(*text)) value = *parsed;
            else refuse(column, CsvReason::BadNumber, *text);
        }
    };
    ChannelRecord::layout(channel, visit);
    // channelNumber is skipped by the visit, so it is set here from the number read above.
    channel.channelNumber = static_cast<int16_t>(number);
    result.notes.insert(result.notes.end(), notes.begin(), notes.end());
    // Any field note drops the whole row, while its notes stay in result.notes.
    if (!notes.empty()) return;
    seen.insert(number);
    result.rows.push_back({row.line, number, channel});
}

}  // namespace

// The reasons listed here mean the row was left out; any other reason is only a note.
bool refuses(CsvReason reason) {
    switch (reason) {
        case CsvReason::BadNumber:
        case CsvReason::OutOfBand:
        case CsvReason::UnknownTone:
        case CsvReason::ChannelOutOfRange:
        case CsvReason::Duplicate:
        case CsvReason::BadValue: return true;
        default: return false;
    }
}

std::string ownCsvHeader() { return headerLine(ownColumns()); }
std::string commonCsvHeader() { return headerLine(common_csv::kColumns); }

std::string channelsToCsv(const Document& document, CsvFormat format, const BandLimits& band) {
    std::vector<const ChannelRecord*> channels;
    // Only the first channelsInUse slots are written, sorted by channel number; stable_sort keeps
    // slot order among equal numbers.
    for (int i = 0; i < channelsInUse(document); ++i) channels.push_back(&document.slots[i]);
    std::stable_sort(channels.begin(), channels.end(),
                     [](const ChannelRecord* a, const ChannelRecord* b) { return a->channelNumber < b->channelNumber; });
    std::string text = format == CsvFormat::Own ? ownCsvHeader() : commonCsvHeader();
    text.reserve(channels.size() * 160);
    for (const ChannelRecord* channel : channels)
        text += csvLine(format == CsvFormat::Own ? ownRow(channel->channelNumber, channel)
                                                 : common_csv::rowOf(*channel, band));
    return text;
}

// Always writes the own format, with rows in the order the numbers are given; a number with no
// channel gives an empty-position row, so pasting the text clears those positions.
std::string channelRowsToCsv(const Document& document, const std::vector<int>& numbers, const BandLimits&) {
    std::string text = ownCsvHeader();
    for (int number : numbers) {
        const auto position = FindChannel(document, number);
        text += csvLine(ownRow(number, position ? &document.slots[*position] : nullptr));
    }
    return text;
}

CsvChannels readChannelsCsv(std::string_view text, const Document& document, const BandLimits& band,
                            bool bandChecked) {
    CsvChannels result;
    const CsvTable table = readCsv(text);
    if (table.rows.empty()) return result;
    std::vector<std::string> header;
    for (const std::string& name : table.rows.front().fields) header.push_back(trimBlanks(name));
    // "Location", with case ignored, marks the common format; the own format needs "channel" or
    // "group" exactly, and any other header returns without setting headerKnown.
    if (equalsNoCase(header.front(), "Location")) {
        result.headerKnown = true;
        result.format = CsvFormat::Common;
        common_csv::readRows(table, document, band, result);
        return result;
    }
    if (header.front() != kChannelColumn && header.front() != kGroupColumn) return result;
    result.headerKnown = true;
    result.format = CsvFormat::Own;
    std::set<int> seen;
    // Row 0 is the header; seen is shared by all the rows so that a repeated channel number is
    // refused.
    for (std::size_t r = 1; r < table.rows.size(); ++r)
        readOwnRow(table.rows[r], header, document, band, bandChecked, seen, result);
    return result;
}

}  // namespace tovel
