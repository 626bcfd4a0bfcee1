#pragma once
// Channel lists as CSV, in two formats chosen by the header line:
//
//   own      "channel,group,position," then every field of the channel record
//            by its field name; frequencies in MHz with 5 decimals, tones by
//            their display text. Every channel comes back exactly as written.
//   common   the column set of the amateur programming tools
//            (Location,Name,Frequency,Duplex,Offset,Tone,...), mapped to the
//            channel as far as it carries; what does not carry is noted per row.
//
// Reading gives the channel each row describes, starting from the document's
// channel of that number (or a new channel), plus notes: refusals (the row is
// left out) with their line, column and reason, and remarks on what a row
// could not carry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "freq/frequency.h"

namespace tovel {

enum class CsvFormat { Own, Common };

enum class CsvReason {
    // The row is refused:
    BadNumber,          // not a number where one is needed
    OutOfBand,          // a frequency outside the band
    UnknownTone,        // a tone, DCS code or polarity not in the tone list
    ChannelOutOfRange,  // a channel number outside 1..529
    Duplicate,          // a channel number given by an earlier row
    BadValue,           // a value the column does not take
    // The row is taken, without what is named:
    NotCarried,         // a value this radio has no place for
    MovedOntoRaster,    // a frequency moved onto the channel raster
    PowerLevel,         // a power taken as the nearest level the channel allows
    FixedReceive,       // the receive frequency of a fixed-plan channel stays
};
bool refuses(CsvReason reason);

struct CsvNote {
    int line = 0;          // line of the file, from 1
    std::string column;    // column name
    CsvReason reason = CsvReason::BadValue;
    std::string value;     // the value the note is about
    bool operator==(const CsvNote&) const = default;
};

struct CsvChannelRow {
    int line = 0;
    int number = 0;  // channel number 1..529
    // The channel the row describes; nothing for a row of an empty position
    // (own format, no receive frequency).
    std::optional<ChannelRecord> channel;
};

struct CsvChannels {
    bool headerKnown = false;  // false: the first line names neither format
    CsvFormat format = CsvFormat::Own;
    std::vector<CsvChannelRow> rows;  // refused rows left out
    std::vector<CsvNote> notes;       // in line order
};

// The header lines of the two formats (with "," as the separator).
std::string ownCsvHeader();
std::string commonCsvHeader();

// Every channel of the document, ascending by number, in the given format.
std::string channelsToCsv(const Document& document, CsvFormat format, const BandLimits& band);
// Own format: the given channel numbers in the given order; a number without
// a channel gives a row of an empty position (number, group and position only).
std::string channelRowsToCsv(const Document& document, const std::vector<int>& numbers, const BandLimits& band);

// Reads either format. Channels the rows describe start from the document's
// channel of that number, or from a new channel's defaults. A receive
// frequency outside the band refuses its row; with bandChecked false (a
// paste, whose store moves it into the band) an own-format row keeps it.
CsvChannels readChannelsCsv(std::string_view text, const Document& document, const BandLimits& band,
                            bool bandChecked = true);

}  // namespace tovel
