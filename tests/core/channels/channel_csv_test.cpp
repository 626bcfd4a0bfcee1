/*
 * Checks the CSV layer from raw text up to a merged document. readCsv and csvLine handle
 * separators, quoting, a byte order mark and CRLF. readChannelsCsv, channelsToCsv and
 * channelRowsToCsv map rows to ChannelRecord in the program's own column layout and in the common
 * amateur layout. planImport with ChannelStore::ApplyImport merges a file into a session. Tests
 * compare rows, their file line numbers, the notes a reader leaves (line, column, reason, original
 * text) and the resulting fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/csv_text.h"
#include "channels/channel_csv.h"
#include "channels/channel_csv_texts.h"
#include "channels/channel_store.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "freq/tones.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

const BandLimits kBand = ParseBandLimits("25.615 - 30.105 MHz");

// Searches the tone list from index 1, since 0 stands for no tone. An unknown text fails the test
// and yields 0 so the test can run on.
int toneIndex(const std::string& text) {
    for (int i = 1; i < kToneCount; ++i)
        if (toneText(i, "") == text) return i;
    ADD_FAILURE() << "no tone " << text;
    return 0;
}

// Every channel number in use, each with fields of its own, in a slot order
// that is not the number order.
Document fullDocument() {
    Document doc;
    // Counting down makes NewChannel append the highest number first. Slot order is then the
    // reverse of number order, so code that confuses the two shows up.
    for (int n = kMaxChannels; n >= 1; --n) {
        // The receive frequency steps 5 kHz per number from the band's lower edge: channel 201
        // gets 25.615 + 1.005, written "26.62000".
        const std::string rx = formatFixed(25.615 + 0.005 * (n % 800), 5);
        NewChannel(doc, n, rx, kBand);
        ChannelRecord& c = doc.slots[doc.count() - 1];
        int16_t v = static_cast<int16_t>(n);
        // Visits every field through ChannelRecord::layout. Each int16_t field except
        // channelNumber gets a running value modulo 7 starting at n, so for n = 10 the first gets
        // 3 and the next 4.
        auto vary = [&](std::size_t, const char* name, auto& value) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int16_t>) {
                if (std::string_view(name) != "channelNumber") value = static_cast<int16_t>(v++ % 7);
            }
        };
        ChannelRecord::layout(c, vary);
        // Tones and shift direction are overwritten after the layout pass so they stay inside the
        // tone list and 0..2.
        c.rxTone = static_cast<int16_t>(n % kToneCount);
        c.txTone = static_cast<int16_t>((n * 7) % kToneCount);
        c.shiftDirection = static_cast<uint8_t>(n % 3);
        // Every fifth channel keeps the offset NewChannel gave it. The others get n % 1000
        // hundredths of a MHz: n = 123 gives "1.23000", then "123000", padded to "0123000".
        if (n % 5 != 0) {
            std::string digits = formatFixed(0.01 * (n % 1000), 5);
            digits.erase(digits.find('.'), 1);
            c.offsetFrequency = std::string(7 - digits.size(), '0') + digits;
        }
    }
    // Odd stored texts come back byte for byte.
    doc.slots[3].rxFrequency = "FFFFFFFF";
    // A NUL, a blank, a separator and a quote sit in one field, so the writer must quote it and
    // the reader must keep the bytes after the NUL.
    doc.slots[4].rxFrequency.bytes = {'0', '2', '7', '\0', ' ', 'x', ';', '"'};
    doc.slots[5].offsetFrequency = "0000000";
    doc.slots[6].rxTone = 300;  // not in the tone list
    return doc;
}

TEST(CsvText, SeparatorLineEndsByteOrderMarkAndQuotesAreRead) {
    const std::vector<CsvRow> expected = {
        {1, {"a", "b;c", "d"}},
        {2, {"27,125", "say \"hi\"", ""}},
        {4, {"x", "two\nlines", "z"}},
    };
    // The second text has a byte order mark, CRLF, no final line end, and an unquoted "27,125"
    // that stays one field because ';' is its separator.
    const char* texts[] = {
        "a,\"b;c\",d\n\"27,125\",\"say \"\"hi\"\"\",\n\nx,\"two\nlines\",z\n",
        "\xEF\xBB\xBF" "a;b;c;d\r\n27,125;\"say \"\"hi\"\"\";\r\n\r\nx;\"two\r\nlines\";z",
    };
    // The second text has ";" as separator: "b;c" is two fields there.
    const CsvTable comma = readCsv(texts[0]);
    EXPECT_EQ(comma.separator, ',');
    ASSERT_EQ(comma.rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(comma.rows[i].line, expected[i].line);
        EXPECT_EQ(comma.rows[i].fields, expected[i].fields);
    }
    const CsvTable semicolon = readCsv(texts[1]);
    EXPECT_EQ(semicolon.separator, ';');
    ASSERT_EQ(semicolon.rows.size(), 3u);
    EXPECT_EQ(semicolon.rows[0].fields, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(semicolon.rows[1].fields, expected[1].fields);
    EXPECT_EQ(semicolon.rows[2].fields, expected[2].fields);
    EXPECT_EQ(semicolon.rows[2].line, 4);

    // csvLine quotes a field that holds the separator, a quote (doubled inside) or a leading
    // blank, and ends the line with \n.
    EXPECT_EQ(csvLine({"a", "b,c", "say \"hi\"", " x"}), "a,\"b,c\",\"say \"\"hi\"\"\",\" x\"\n");
}

TEST(ChannelCsv, OwnFormatRoundTripsAFullDocumentExactly) {
    const Document source = fullDocument();
    const std::string csv = channelsToCsv(source, CsvFormat::Own, kBand);

    // The target is a fresh session with defaults, so the plan is measured against the default
    // document, not an empty one.
    DocumentSession session;
    applyDefaults(session, CivilDate{2026, 1, 1});
    testing::PromptFixture prompts;
    ChannelStore store(session, prompts.messages);
    const ImportPlan plan = planImport(csv, session.working, kBand);
    EXPECT_TRUE(plan.readable);
    EXPECT_EQ(plan.notes, std::vector<CsvNote>{});
    // Added plus changed covers every channel. Two numbers already exist in the default document
    // and count as changed; left counts channels the file leaves as they are.
    EXPECT_EQ(plan.added, kMaxChannels - 2);
    EXPECT_EQ(plan.changed, 2);
    EXPECT_EQ(plan.left, 0);
    store.ApplyImport(plan);

    const Document& imported = session.working;
    ASSERT_EQ(imported.count(), kMaxChannels);
    // Channels are matched by number because the import may place them in a different slot order
    // from the source.
    for (int n = 1; n <= kMaxChannels; ++n)
        EXPECT_EQ(imported.slots[*FindChannel(imported, n)], source.slots[*FindChannel(source, n)]) << "channel " << n;
    // Writing the imported document again gives the same bytes, so nothing was lost or altered on
    // the way.
    EXPECT_EQ(channelsToCsv(imported, CsvFormat::Own, kBand), csv);

    // Importing the list into the document it came from changes nothing.
    const ImportPlan again = planImport(csv, source, kBand);
    // A plan lists only channels that would differ, so importing into the source lists none and
    // counts all as left.
    EXPECT_TRUE(again.channels.empty());
    EXPECT_EQ(again.left, kMaxChannels);
}

// A channel list as the common amateur tools write it, typed for this test.
constexpr const char* kCommonFile =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
    "201,RPTR,29.62000,-,0.100000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,4.0W,,,,,\n"
    "202,,27.20500,,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,5.00,,4W,,,,,\n"
    "203,,27.40500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,S,15W,,,,,\n"
    "204,,145.50000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,4W,,,,,\n"
    "205,,27.30500,,0.000000,TSQL,88.5,99.9,023,NN,023,Tone->Tone,FM,5.00,,4W,,,,,\n"
    "206,,27.31200,split,27.41200,Cross,,,,RN,023,->DTCS,FM,5.00,P,4W,kept?,,,,\n"
    "530,,27.20500,,,,,,,,,,FM,,,,,,,,\n"
    "202,,27.20500,,,,,,,,,,FM,,,,,,,,\n";

TEST(ChannelCsv, CommonFormatMapsWhatCarriesAndNotesTheRest) {
    Document doc;
    NewChannel(doc, 1, "27.00000", kBand);
    const CsvChannels read = readChannelsCsv(kCommonFile, doc, kBand);
    ASSERT_TRUE(read.headerKnown);
    EXPECT_EQ(read.format, CsvFormat::Common);
    EXPECT_EQ(read.notes, (std::vector<CsvNote>{
                              {2, "Name", CsvReason::NotCarried, "RPTR"},
                              {4, "Power", CsvReason::PowerLevel, "15W"},
                              {5, "Frequency", CsvReason::OutOfBand, "145.50000"},
                              {6, "cToneFreq", CsvReason::UnknownTone, "99.9"},
                              {7, "Frequency", CsvReason::MovedOntoRaster, "27.31200"},
                              {7, "Offset", CsvReason::MovedOntoRaster, "27.41200"},
                              {7, "Skip", CsvReason::NotCarried, "P"},
                              {7, "Comment", CsvReason::NotCarried, "kept?"},
                              {8, "Location", CsvReason::ChannelOutOfRange, "530"},
                              {9, "Location", CsvReason::Duplicate, "202"},
                          }));
    ASSERT_EQ(read.rows.size(), 4u);

    const ChannelRecord& repeater = *read.rows[0].channel;
    EXPECT_EQ(read.rows[0].number, 201);
    EXPECT_EQ(repeater.rxFrequency.raw(), "02962000");
    // Duplex "-" becomes shift direction 1 and the Offset column the seven-digit offset. Tone mode
    // "Tone" sets only the transmit tone, and FM is modulation 1.
    EXPECT_EQ(repeater.shiftDirection, 1);
    EXPECT_EQ(repeater.offsetFrequency.raw(), "0010000");
    EXPECT_EQ(repeater.txTone, toneIndex("88.5"));
    EXPECT_EQ(repeater.rxTone, 0);
    EXPECT_EQ(repeater.modulation, 1);

    const ChannelRecord& dcs = *read.rows[1].channel;
    // Polarity letters are for transmit, then receive, with N kept and R written as I: "NR" gives
    // D023N out and D023I in.
    EXPECT_EQ(dcs.txTone, toneIndex("D023N"));
    EXPECT_EQ(dcs.rxTone, toneIndex("D023I"));
    EXPECT_EQ(dcs.shiftDirection, 0);

    const ChannelRecord& skipped = *read.rows[2].channel;
    EXPECT_EQ(skipped.scanSkip, 1);
    EXPECT_EQ(skipped.modulation, 0);
    EXPECT_EQ(skipped.amPowerLevel, 0);  // a new channel allows 4 W only

    const ChannelRecord& split = *read.rows[3].channel;
    // Duplex "split" reads the Offset column as the transmit frequency. Both ends move 2 kHz down
    // onto the 5 kHz raster, and the 0.1 MHz gap above becomes shift 2 with offset "0010000".
    EXPECT_EQ(split.rxFrequency.raw(), "02731000");
    EXPECT_EQ(split.shiftDirection, 2);
    EXPECT_EQ(split.offsetFrequency.raw(), "0010000");  // 27.41200 moved onto the raster: 27.41000
    EXPECT_EQ(split.txTone, 0);
    // Cross mode "->DTCS" leaves transmit without a tone and decodes RxDtcsCode with the receive
    // polarity letter N.
    EXPECT_EQ(split.rxTone, toneIndex("D023N"));
}

// Each pair of transmit and receive tones is written in the common layout and read back without
// notes to the same indexes. The pairs cover CTCSS, DCS of both polarities, mixed pairs and one
// side only.
TEST(ChannelCsv, CommonFormatCarriesEveryToneCombinationBothWays) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", ""},          {"88.5", ""},      {"88.5", "88.5"},  {"88.5", "100.0"}, {"", "100.0"},
        {"D023N", "D023I"}, {"D023I", "D023I"}, {"D023N", "D025N"}, {"88.5", "D754I"}, {"D065N", "67.0"},
        {"D023N", ""},      {"", "D023I"},
    };
    for (const auto& [tx, rx] : cases) {
        Document doc;
        NewChannel(doc, 300, "27.20500", kBand);
        ChannelRecord& c = doc.slots[0];
        c.txTone = static_cast<int16_t>(*tx ? toneIndex(tx) : 0);
        c.rxTone = static_cast<int16_t>(*rx ? toneIndex(rx) : 0);
        c.modulation = 1;
        const std::string csv = channelsToCsv(doc, CsvFormat::Common, kBand);
        // An empty target, so the single row cannot count as a duplicate.
        const CsvChannels read = readChannelsCsv(csv, Document{}, kBand);
        ASSERT_EQ(read.rows.size(), 1u) << csv;
        EXPECT_EQ(read.notes, std::vector<CsvNote>{}) << csv;
        EXPECT_EQ(read.rows[0].channel->txTone, c.txTone) << csv;
        EXPECT_EQ(read.rows[0].channel->rxTone, c.rxTone) << csv;
    }
}

TEST(ChannelCsv, SemicolonsByteOrderMarkCrlfAndDecimalCommasAreRead) {
    // Given no channel numbers, channelRowsToCsv writes only the header line. Its final line end
    // is dropped before commas become semicolons.
    const std::string own = channelRowsToCsv(Document{}, {}, kBand);  // the header
    std::string header = own.substr(0, own.size() - 1);
    for (char& c : header)
        if (c == ',') c = ';';
    // The row writes its frequency with a decimal comma, which a semicolon file allows.
    const std::string text = "\xEF\xBB\xBF" + header + "\r\n" + "201;5;1;0;0;27,20500;67.0;off" + "\r\n";
    const CsvChannels read = readChannelsCsv(text, Document{}, kBand);
    ASSERT_TRUE(read.headerKnown);
    EXPECT_EQ(read.notes, std::vector<CsvNote>{});
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].number, 201);
    EXPECT_EQ(read.rows[0].channel->rxFrequency.raw(), "02720500");
    EXPECT_EQ(read.rows[0].channel->rxTone, toneIndex("67.0"));
    EXPECT_EQ(read.rows[0].channel->txTone, 0);

    // Common layout with semicolons and decimal commas in frequency, offset and tone. Duplex "+"
    // with "0,1" gives offset "0010000", and tone mode "Tone" sets the transmit tone.
    const std::string common =
        "\xEF\xBB\xBFLocation;Name;Frequency;Duplex;Offset;Tone;rToneFreq\r\n7;;27,205;+;0,1;Tone;71,9\r\n";
    const CsvChannels commonRead = readChannelsCsv(common, Document{}, kBand);
    ASSERT_EQ(commonRead.rows.size(), 1u);
    EXPECT_EQ(commonRead.rows[0].channel->rxFrequency.raw(), "02720500");
    EXPECT_EQ(commonRead.rows[0].channel->offsetFrequency.raw(), "0010000");
    EXPECT_EQ(commonRead.rows[0].channel->txTone, toneIndex("71.9"));
}

TEST(ChannelCsv, OwnFormatRefusesRowsWithTheirLineColumnAndReason) {
    const std::string text = channelRowsToCsv(Document{}, {}, kBand) +
                             "9,0,9,,,27.205,D999N\n"
                             "600,,,,,27.205\n"
                             "201,5,1,0,0,31.00000\n"
                             "x1\n"
                             "202,5,2,0,abc,27.20500\n"
                             "202,5,2,0,0,27.20500\n"
                             "202,5,2,0,0,27.20500\n"
                             ",6,3,0,0,27.20500\n";
    const CsvChannels read = readChannelsCsv(text, Document{}, kBand);
    EXPECT_EQ(read.notes, (std::vector<CsvNote>{{2, "rxTone", CsvReason::UnknownTone, "D999N"},
                                                {3, "channel", CsvReason::ChannelOutOfRange, "600"},
                                                {4, "rxFrequency", CsvReason::OutOfBand, "31.00000"},
                                                {5, "channel", CsvReason::BadNumber, "x1"},
                                                {6, "scanSkip", CsvReason::BadNumber, "abc"},
                                                {8, "channel", CsvReason::Duplicate, "202"}}));
    std::vector<int> numbers;
    for (const CsvChannelRow& row : read.rows) numbers.push_back(row.number);
    EXPECT_EQ(numbers, (std::vector<int>{202, 243}));

    // A header without the channel column is not recognised as either layout.
    EXPECT_FALSE(readChannelsCsv("Frequency,Tone\n27.205,\n", Document{}, kBand).headerKnown);
}

}  // namespace
}  // namespace tovel
