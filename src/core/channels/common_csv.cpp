/*
 * Writes channel records as rows of the common column set and reads such rows back into records.
 * rowOf fills a row by column name and leaves unused columns empty. readRows walks the data rows,
 * each through a RowReader that finds cells by header name and collects notes; a note whose reason
 * refuses marks the row refused, and the row is then dropped. Within a row the order matters: the
 * receive frequency comes before the transmit columns, which are computed from it, and the mode
 * before the power, whose choices depend on the modulation.
 */
#include "channels/common_csv.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "base/text.h"
#include "channels/channel_rules.h"
#include "document/channel_table.h"
#include "freq/tones.h"

namespace tovel::common_csv {

// The order here is the column order of written rows; rowOf finds each column by its name in this
// list.
const std::vector<std::string> kColumns = {
    "Location", "Name",   "Frequency", "Duplex",   "Offset",     "Tone",    "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",   "TStep",
    "Skip",     "Power",  "Comment",   "URCALL",   "RPT1CALL",   "RPT2CALL", "DVCODE"};

namespace {

// The watts of the power levels: AM 4 and 15 W, FM 4, 15 and 55 W.
constexpr int kAmWatts[] = {4, 15};
// Indexed by the stored power level, so level 1 is 15 W in both lists; wattsText and readPower
// rely on this.
constexpr int kFmWatts[] = {4, 15, 55};

enum class ToneKind { None, Ctcss, Dcs };

// Classifies by the tone's text: an empty text is no tone, a leading 'D' as in "D023N" is DCS,
// anything else CTCSS.
ToneKind kindOf(int tone) {
    const std::string text = toneText(tone, "");
    if (text.empty()) return ToneKind::None;
    return text.front() == 'D' ? ToneKind::Dcs : ToneKind::Ctcss;
}
// "D023N": code "023", polarity 'N'.
std::string dcsCode(int tone) { return toneText(tone, "").substr(1, 3); }
// The last character, e.g. 'N' of "D023N"; rowOf writes an 'I' as the column's 'R'.
char dcsPolarity(int tone) { return toneText(tone, "").back(); }

// The typed hertz are rounded to one decimal, so "100" is looked for as "100.0". The search starts
// at tone 1 and stops at the first tone that is not CTCSS.
std::optional<int> ctcssTone(std::string_view text) {
    const auto hz = parseNumber(typedDecimalText(text));
    if (!hz) return std::nullopt;
    const std::string tenth = formatFixed(*hz, 1);
    for (int i = 1; i < kToneCount; ++i) {
        if (kindOf(i) != ToneKind::Ctcss) break;
        if (toneText(i, "") == tenth) return i;
    }
    return std::nullopt;
}

std::optional<int> dcsTone(std::string_view code, char polarity) {
    std::string digits = trimBlanks(code);
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    // Codes are padded to three digits: "23" with polarity 'N' is looked for as "D023N".
    digits.insert(0, 3 - digits.size(), '0');
    const std::string wanted = "D" + digits + polarity;
    for (int i = 1; i < kToneCount; ++i)
        if (toneText(i, "") == wanted) return i;
    return std::nullopt;
}

std::string wattsText(int level, bool am) {
    // A level outside the list gives an empty text, so the Power column stays blank.
    if (am) return level >= 0 && level < 2 ? std::to_string(kAmWatts[level]) + "W" : "";
    return level >= 0 && level < 3 ? std::to_string(kFmWatts[level]) + "W" : "";
}

// Reads one data row: a cell is the first column whose header matches the name without case, or ""
// when the header or the row lacks it. Notes carry the row's line; refused becomes true once any
// note's reason refuses.
class RowReader {
public:
    RowReader(const CsvRow& row, const std::vector<std::string>& header) : row_(row), header_(header) {}

    std::string cell(std::string_view column) const {
        for (std::size_t i = 0; i < header_.size() && i < row_.fields.size(); ++i)
            if (equalsNoCase(header_[i], column)) return trimBlanks(row_.fields[i]);
        return "";
    }
    void note(std::string_view column, CsvReason reason, std::string value) {
        notes.push_back({row_.line, std::string(column), reason, std::move(value)});
        if (refuses(reason)) refused = true;
    }
    // A number of the column, or a note and nothing.
    std::optional<double> number(std::string_view column) {
        const std::string text = cell(column);
        const auto value = parseNumber(typedDecimalText(text));
        if (!value) note(column, CsvReason::BadNumber, text);
        return value;
    }
    bool inBand(std::string_view column, double mhz, const BandLimits& band) {
        // Both band limits count as inside.
        if (mhz >= band.lower && mhz <= band.upper) return true;
        note(column, CsvReason::OutOfBand, cell(column));
        return false;
    }

    std::vector<CsvNote> notes;
    bool refused = false;

private:
    const CsvRow& row_;
    const std::vector<std::string>& header_;
};

// Tone columns into the channel's decode (rx) and encode (tx) tones.
void readTones(RowReader& r, ChannelRecord& channel) {
    const std::string mode = r.cell("Tone");
    std::string polarity = r.cell("DtcsPolarity");
    // A missing polarity column is read as "NN", normal on both sides.
    if (polarity.empty()) polarity = "NN";
    auto polarityOf = [&](std::size_t side) -> std::optional<char> {
        // The polarity text must have two characters, the first for the sent side and the second
        // for the decoded side; 'R' is stored as the tone's 'I'. Any other length or letter gives
        // a note and tone 0.
        const char p = polarity.size() == 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(polarity[side]))) : '?';
        if (p == 'N' || p == 'R') return p == 'N' ? 'N' : 'I';
        r.note("DtcsPolarity", CsvReason::UnknownTone, polarity);
        return std::nullopt;
    };
    auto ctcss = [&](std::string_view column) -> int {
        const auto tone = ctcssTone(r.cell(column));
        if (!tone) r.note(column, CsvReason::UnknownTone, r.cell(column));
        return tone.value_or(0);
    };
    auto dcs = [&](std::string_view column, std::size_t side) -> int {
        const auto p = polarityOf(side);
        if (!p) return 0;
        const auto tone = dcsTone(r.cell(column), *p);
        if (!tone) r.note(column, CsvReason::UnknownTone, r.cell(column));
        return tone.value_or(0);
    };
    // side by side: what is sent (tx) and what is decoded (rx)
    auto cross = [&](std::string_view sent, std::string_view decoded, int& tx, int& rx) -> bool {
        if (sent == "Tone") tx = ctcss("rToneFreq");
        else if (sent == "DTCS") tx = dcs("DtcsCode", 0);
        else if (!sent.empty()) return false;
        if (decoded == "Tone") rx = ctcss("cToneFreq");
        else if (decoded == "DTCS") rx = dcs("RxDtcsCode", 1);
        else if (!decoded.empty()) return false;
        return !sent.empty() || !decoded.empty();
    };

    int tx = 0, rx = 0;
    // An empty Tone column sets no tone on either side.
    if (mode.empty()) {
    } else if (equalsNoCase(mode, "Tone")) {
        tx = ctcss("rToneFreq");
    } else if (equalsNoCase(mode, "TSQL")) {
        tx = rx = ctcss("cToneFreq");
    } else if (equalsNoCase(mode, "DTCS")) {
        tx = dcs("DtcsCode", 0);
        // One code both ways, but each side takes its own polarity: "NR" gives a normal transmit
        // and an inverted decode tone.
        rx = dcs("DtcsCode", 1);
    } else if (equalsNoCase(mode, "Cross")) {
        const std::string crossMode = r.cell("CrossMode");
        const auto arrow = crossMode.find("->");
        if (arrow == std::string::npos ||
            !cross(std::string_view(crossMode).substr(0, arrow), std::string_view(crossMode).substr(arrow + 2), tx, rx))
            r.note("CrossMode", CsvReason::UnknownTone, crossMode);
    } else {
        r.note("Tone", CsvReason::UnknownTone, mode);
    }
    // Stored after every branch, so an unknown or unreadable mode leaves both tones at 0; the
    // busy-lockout rule then runs on the new tones.
    channel.txTone = static_cast<int16_t>(tx);
    channel.rxTone = static_cast<int16_t>(rx);
    applyBusyLockoutRule(channel);
}

void readTransmit(RowReader& r, ChannelRecord& channel, bool receiveKnown, const BandLimits& band) {
    const std::string duplex = r.cell("Duplex");
    // "off" inhibits transmit and clears the shift; an empty Duplex also clears the shift but
    // leaves transmit allowed.
    channel.txInhibit = equalsNoCase(duplex, "off") ? 1 : 0;
    if (duplex.empty() || equalsNoCase(duplex, "off")) {
        channel.shiftDirection = 0;
    } else if (duplex == "+" || duplex == "-" || equalsNoCase(duplex, "split")) {
        const auto value = r.number("Offset");
        // Without a readable offset or a known receive frequency the channel keeps its previous
        // shift fields.
        if (!value || !receiveKnown) return;
        // The receive frequency is read back from the stored value, so it is the one already
        // snapped to the raster.
        const double rx = *parseNumber(StoreToFreText(channel.rxFrequency.raw(), band).value);
        const bool split = equalsNoCase(duplex, "split");
        // For "split" the Offset column is the transmit frequency itself; for "+" or "-" it is
        // added or subtracted: receive 27.185 with "+" and 0.1 gives 27.285, passed on as
        // "+0.10000".
        const double tx = split ? *value : duplex == "+" ? rx + *value : rx - *value;
        if (!r.inBand("Offset", tx, band)) return;
        const StoredShift shift =
            split ? TextToOffSet(channel.rxFrequency.raw(), formatFixed(tx, 5), false, channel.offsetFrequency.raw(),
                                 channel.shiftDirection, band)
                  : TextToOffSet(channel.rxFrequency.raw(), duplex + formatFixed(std::fabs(*value), 5), true,
                                 channel.offsetFrequency.raw(), channel.shiftDirection, band);
        channel.offsetFrequency = shift.offset;
        channel.shiftDirection = shift.direction;
        ClassifySteps(channel, band, true);
        const std::string sent = GridTxText(channel.rxFrequency.raw(), channel.offsetFrequency.raw(),
                                            channel.shiftDirection, false, band).value;
        // Compares the transmit frequency the grid would show with the computed one; a difference
        // means the offset moved onto the raster.
        if (frequencyCount(*parseNumber(sent)) != frequencyCount(tx))
            r.note("Offset", CsvReason::MovedOntoRaster, r.cell("Offset"));
        return;
    } else {
        r.note("Duplex", CsvReason::BadValue, duplex);
        return;
    }
    // Reached only for an empty Duplex or "off"; the shift branch classifies before it returns,
    // and an unknown Duplex skips classifying.
    ClassifySteps(channel, band, true);
}

void readPower(RowReader& r, ChannelRecord& channel) {
    std::string text = r.cell("Power");
    // An empty Power column leaves the stored level unchanged.
    if (text.empty()) return;
    if (text.back() == 'W' || text.back() == 'w') text.pop_back();
    const auto watts = parseNumber(typedDecimalText(text));
    if (!watts) {
        r.note("Power", CsvReason::BadNumber, r.cell("Power"));
        return;
    }
    const bool am = channel.modulation == 0;
    const std::vector<int> levels = am ? amPowerChoices(channel) : fmPowerChoices(channel);
    int best = levels.front();
    double bestGap = std::numeric_limits<double>::max();
    // The nearest wattage among the levels the channel's modulation offers wins; with the three FM
    // levels, "10W" gives gaps 6, 5 and 45, so 15 W with a note. On a tie the earlier level stays,
    // as the comparison is strict.
    for (int level : levels) {
        const double gap = std::fabs((am ? kAmWatts[level] : kFmWatts[level]) - *watts);
        if (gap < bestGap) {
            best = level;
            bestGap = gap;
        }
    }
    (am ? channel.amPowerLevel : channel.fmPowerLevel) = static_cast<int16_t>(best);
    if (bestGap > 0) r.note("Power", CsvReason::PowerLevel, r.cell("Power"));
}

}  // namespace

std::vector<std::string> rowOf(const ChannelRecord& channel, const BandLimits& band) {
    // Columns nothing sets stay empty, among them Name, TStep and Comment.
    std::vector<std::string> row(kColumns.size());
    auto set = [&](std::string_view column, std::string value) {
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            if (kColumns[i] == column) row[i] = std::move(value);
    };
    set("Location", std::to_string(channel.channelNumber));
    set("Frequency", StoreToFreText(channel.rxFrequency.raw(), band).value);
    // An inhibited transmit writes "off" and no Offset, even when a shift is stored.
    if (channel.txInhibit != 0) {
        set("Duplex", "off");
    } else if (channel.shiftDirection == 1 || channel.shiftDirection == 2) {
        set("Duplex", channel.shiftDirection == 1 ? "-" : "+");
        set("Offset", OffSetText(channel.offsetFrequency.raw(), 0));
    }

    const int tx = channel.txTone, rx = channel.rxTone;
    const ToneKind txKind = kindOf(tx), rxKind = kindOf(rx);
    auto dcsPolarities = [&] {
        const char t = txKind == ToneKind::Dcs && dcsPolarity(tx) == 'I' ? 'R' : 'N';
        const char r = rxKind == ToneKind::Dcs && dcsPolarity(rx) == 'I' ? 'R' : 'N';
        return std::string{t, r};
    };
    // Only a lone transmit CTCSS is "Tone", an equal CTCSS both ways "TSQL", and DCS both ways
    // with one code "DTCS" (polarities may differ). Everything else is "Cross": a decode CTCSS
    // alone gives "->Tone", which readTones reads back as a decode tone from cToneFreq.
    if (txKind == ToneKind::None && rxKind == ToneKind::None) {
    } else if (txKind == ToneKind::Ctcss && rxKind == ToneKind::None) {
        set("Tone", "Tone");
        set("rToneFreq", toneText(tx, ""));
    } else if (txKind == ToneKind::Ctcss && tx == rx) {
        set("Tone", "TSQL");
        set("cToneFreq", toneText(rx, ""));
    } else if (txKind == ToneKind::Dcs && rxKind == ToneKind::Dcs && dcsCode(tx) == dcsCode(rx)) {
        set("Tone", "DTCS");
        set("DtcsCode", dcsCode(tx));
        set("DtcsPolarity", dcsPolarities());
    } else {
        auto name = [](ToneKind kind) { return kind == ToneKind::Ctcss ? "Tone" : kind == ToneKind::Dcs ? "DTCS" : ""; };
        set("Tone", "Cross");
        set("CrossMode", std::string(name(txKind)) + "->" + name(rxKind));
        if (txKind == ToneKind::Ctcss) set("rToneFreq", toneText(tx, ""));
        if (rxKind == ToneKind::Ctcss) set("cToneFreq", toneText(rx, ""));
        if (txKind == ToneKind::Dcs) set("DtcsCode", dcsCode(tx));
        if (rxKind == ToneKind::Dcs) set("RxDtcsCode", dcsCode(rx));
        if (txKind == ToneKind::Dcs || rxKind == ToneKind::Dcs) set("DtcsPolarity", dcsPolarities());
    }

    const bool am = channel.modulation == 0;
    set("Mode", am ? "AM" : channel.modulation == 1 ? "FM" : "");
    // Only a skipped channel writes "S"; readRows reads any other Skip value as scanned.
    if (channel.scanSkip != 0) set("Skip", "S");
    set("Power", wattsText(am ? channel.amPowerLevel : channel.fmPowerLevel, am));
    return row;
}

// The first row of the table is the header, so the table must hold at least it; names are trimmed
// before they are compared.
void readRows(const CsvTable& table, const Document& document, const BandLimits& band, CsvChannels& result) {
    std::vector<std::string> header;
    for (const std::string& name : table.rows.front().fields) header.push_back(trimBlanks(name));
    std::set<int> seen;
    for (std::size_t i = 1; i < table.rows.size(); ++i) {
        RowReader r(table.rows[i], header);
        const std::string location = r.cell("Location");
        const auto number = parseNumber(location);
        // A Location must be a whole number from kFirstChannel to kMaxChannels and not taken by an
        // earlier accepted row.
        if (!number || *number != std::floor(*number)) {
            r.note("Location", CsvReason::BadNumber, location);
        } else if (*number < kFirstChannel || *number > kMaxChannels) {
            r.note("Location", CsvReason::ChannelOutOfRange, location);
        } else if (seen.count(static_cast<int>(*number)) > 0) {
            r.note("Location", CsvReason::Duplicate, location);
        }
        if (r.refused) {
            result.notes.insert(result.notes.end(), r.notes.begin(), r.notes.end());
            continue;
        }
        const int n = static_cast<int>(*number);
        const auto existing = FindChannel(document, n);
        // An existing channel starts from its stored values, a new one from freshChannel; the
        // columns read below overwrite what they carry.
        ChannelRecord channel = existing ? document.slots[*existing] : freshChannel(n);

        bool receiveKnown = false;
        if (const auto mhz = r.number("Frequency"); mhz && r.inBand("Frequency", *mhz, band)) {
            // The frequency is snapped to the raster of the channel's group; a changed value is
            // kept with a MovedOntoRaster note.
            const double snapped = SnapFre(*mhz, GroupOfChannel(n), band);
            if (frequencyCount(snapped) != frequencyCount(*mhz))
                r.note("Frequency", CsvReason::MovedOntoRaster, r.cell("Frequency"));
            const std::string shown = formatFixed(snapped, 5);
            // An existing channel up to kLastFixedPlanChannel keeps its receive frequency; only a
            // different one is noted. receiveKnown is still set, so the transmit columns work from
            // the stored receive frequency.
            if (existing && n <= kLastFixedPlanChannel &&
                StoreToFreText(channel.rxFrequency.raw(), band).value != shown) {
                r.note("Frequency", CsvReason::FixedReceive, r.cell("Frequency"));
            } else {
                channel.rxFrequency = FreTextToStore(shown, band);
            }
            receiveKnown = true;
        }
        readTransmit(r, channel, receiveKnown, band);
        readTones(r, channel);

        const std::string mode = r.cell("Mode");
        if (equalsNoCase(mode, "AM")) channel.modulation = 0;
        else if (equalsNoCase(mode, "FM")) channel.modulation = 1;
        else if (!mode.empty()) r.note("Mode", CsvReason::NotCarried, mode);

        const std::string skip = r.cell("Skip");
        channel.scanSkip = equalsNoCase(skip, "S") ? 1 : 0;
        if (!skip.empty() && !equalsNoCase(skip, "S")) r.note("Skip", CsvReason::NotCarried, skip);

        readPower(r, channel);
        for (const char* column : {"Name", "Comment"})
            if (const std::string text = r.cell(column); !text.empty()) r.note(column, CsvReason::NotCarried, text);

        result.notes.insert(result.notes.end(), r.notes.begin(), r.notes.end());
        // A refusing note from any column drops the row here, and its location is not marked as
        // seen, so a later row for the same channel can still be taken.
        if (r.refused) continue;
        seen.insert(n);
        result.rows.push_back({table.rows[i].line, n, channel});
    }
}

}  // namespace tovel::common_csv
