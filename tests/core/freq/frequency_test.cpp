/*
 * Checks the conversions between the radio's stored frequency digits and the editor's MHz texts,
 * all against one band read from its text. Receive frequencies are stored as eight digits counting
 * 10 Hz, and offsets as seven digits with a separate direction. Display functions return a value
 * together with notes, and the tests check both. Stored text shown and then stored back must give
 * the same digits, while typed input is clamped into the band and snapped down to its raster.
 */
#include <gtest/gtest.h>

#include <string>

#include "freq/frequency.h"

namespace tovel {
namespace {

// Limits are 25.615 and 30.105 MHz; unreadable input in the tests below falls back to this lower
// limit.
const BandLimits kBand = ParseBandLimits("25.615 - 30.105 MHz");

// Each side of the dash is read on its own: a side that is not a number falls back to 100.0 or
// 500.0. Text without the dash, such as "to", falls back on both sides, and the MHz unit is
// optional.
TEST(BandLimitsTest, ReadsLimitsAndFallsBackPerSide) {
    struct Case {
        const char* text;
        double lower, upper;
    };
    const Case cases[] = {
        {"25.615 - 30.105 MHz", 25.615, 30.105},
        {"", 100.0, 500.0},
        {"25.615 to 30.105 MHz", 100.0, 500.0},
        {"low - 30.105 MHz", 100.0, 30.105},
        {"25.615 - high MHz", 25.615, 500.0},
        {"25.615 - 30.105", 25.615, 30.105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BandLimits band = ParseBandLimits(c.text);
        EXPECT_EQ(band.lower, c.lower);
        EXPECT_EQ(band.upper, c.upper);
    }
}

// Counts are MHz times 100000, rounded half to even: 0.000015 is 1.5 counts and becomes 2,
// 0.000025 is 2.5 and also becomes 2, and 0.000005 is 0.5 and becomes 0.
TEST(FrequencyCountTest, RoundsToTenHertzHalvesToEven) {
    EXPECT_EQ(frequencyCount(27.615), 2761500);
    EXPECT_EQ(frequencyCount(30.105), 3010500);
    EXPECT_EQ(frequencyCount(25.61499), 2561499);
    EXPECT_EQ(frequencyCount(0.000015), 2);  // 1.5 counts
    EXPECT_EQ(frequencyCount(0.000025), 2);  // 2.5 counts
    EXPECT_EQ(frequencyCount(0.000005), 0);  // 0.5 counts
}

// The digits read as three integer and five decimal MHz digits, with leading zeros dropped but one
// kept for zero. Empty, all-F and blank texts show as empty, trailing blanks are ignored, and none
// of these raise a note.
TEST(FrequencyTest, StoredReceiveTextToDisplay) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"02761500", "27.61500"}, {"14652000", "146.52000"}, {"00000000", "0.00000"},
        {"", ""},                 {"FFFFFFFF", ""},          {"02761500  ", "27.61500"},
        {"        ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto shown = StoreToFreText(c.stored, kBand);
        EXPECT_EQ(shown.value, c.shown);
        EXPECT_TRUE(shown.notes.empty());
    }
}

// A digit field holding any other character, even a point, shows the lower limit as written in the
// band text (25.615, not 25.61500) and counts one not-numeric note.
TEST(FrequencyTest, GarbledStoredReceiveTextShowsTheLowerLimit) {
    for (const char* stored : {"02X61500", "027.6150"}) {
        SCOPED_TRACE(stored);
        const auto shown = StoreToFreText(stored, kBand);
        EXPECT_EQ(shown.value, "25.615");
        EXPECT_EQ(shown.notes.notNumeric, 1);
        EXPECT_EQ(shown.notes.outOfBand, 0);
    }
}

// The integer part is padded to three digits and the fraction to five, so 7.1 gives 007 and 10000.
// Digits past the fifth decimal do not show in 27.6150012, and text that is not a number stores
// the lower limit.
TEST(FreTextToStoreTest, DisplayTextToStoredReceiveText) {
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"27.61500", "02761500"}, {"27.615", "02761500"},     {"146.52", "14652000"},
        {"27", "02700000"},       {"", ""},                   {".5", "00050000"},
        {"7.1", "00710000"},      {"27.6150012", "02761500"}, {"abc", "02561500"},
        {" 27.615 ", "02761500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FreTextToStore(c.text, kBand), c.stored);
    }
}

// Walks every count from 2561500 to 3010500, then counts outside the band. This shows the round
// trip is lossless and that stored values are not checked against the band.
TEST(FrequencyTest, StoredReceiveTextSurvivesDisplayAndBack) {
    auto eightDigits = [](int64_t count) {
        std::string s = std::to_string(count);
        return std::string(8 - s.size(), '0') + s;
    };
    for (int64_t count = frequencyCount(kBand.lower); count <= frequencyCount(kBand.upper); ++count) {
        const std::string s = eightDigits(count);
        const auto shown = StoreToFreText(s, kBand);
        ASSERT_TRUE(shown.notes.empty());
        ASSERT_EQ(FreTextToStore(shown.value, kBand), s);
    }
    for (int64_t count : {0LL, 1LL, 14652000LL, 43510000LL, 99999999LL}) {
        const std::string s = eightDigits(count);
        const auto shown = StoreToFreText(s, kBand);
        ASSERT_TRUE(shown.notes.empty());
        ASSERT_EQ(FreTextToStore(shown.value, kBand), s);
    }
}

// Seven digits read as two integer and five decimal MHz digits, so 0010000 is 0.1 MHz. Direction 2
// adds a plus, 1 a minus, and any other value no sign. Empty, all-F, NUL, short and garbled texts
// show as zero, still signed by the direction.
TEST(OffSetTextTest, SignFollowsDirection) {
    const std::string nuls(7, '\0');
    struct Case {
        std::string stored;
        int direction;
        const char* shown;
    };
    const Case cases[] = {
        {"0010000", 2, "+0.10000"}, {"0010000", 1, "-0.10000"}, {"0010000", 0, "0.10000"},
        {"0010000", 7, "0.10000"},  {"9999999", 2, "+99.99999"}, {"", 2, "+0.00000"},
        {"FFFFFFF", 1, "-0.00000"}, {nuls, 0, "0.00000"},        {"001000", 2, "+0.00000"},
        {"12A4567", 0, "0.00000"},  {"0010000 ", 2, "+0.10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + "/" + std::to_string(c.direction));
        EXPECT_EQ(OffSetText(c.stored, c.direction), c.shown);
    }
}

// With a 0.1 MHz offset, both texts show receive plus the offset for direction 2, receive minus
// the offset for 1 and receive itself for 0, or the signed offset when useOffset is set. If
// receive is empty or all F, the editor shows nothing while the grid still shows the offset,
// unsigned without useOffset.
TEST(FrequencyTest, TransmitTextsOfEditorAndGrid) {
    struct Case {
        const char* rx;
        int direction;
        bool useOffset;
        const char* edit;
        const char* grid;
    };
    const Case cases[] = {
        {"02761500", 0, false, "27.61500", "27.61500"},  // transmit on receive
        {"02761500", 2, false, "27.71500", "27.71500"},
        {"02761500", 1, false, "27.51500", "27.51500"},
        {"02761500", 0, true, "0.10000", "0.10000"},
        {"02761500", 2, true, "+0.10000", "+0.10000"},
        {"02761500", 1, true, "-0.10000", "-0.10000"},
        {"", 2, true, "", "+0.10000"},
        {"FFFFFFFF", 2, false, "", "0.10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rx) + "/" + std::to_string(c.direction) + (c.useOffset ? "/offset" : ""));
        const auto edit = EditTxText(c.rx, "0010000", c.direction, c.useOffset, kBand);
        const auto grid = GridTxText(c.rx, "0010000", c.direction, c.useOffset, kBand);
        EXPECT_EQ(edit.value, c.edit);
        EXPECT_EQ(grid.value, c.grid);
        EXPECT_TRUE(edit.notes.empty() && grid.notes.empty());
    }
}

// With useOffset, the sign picks the direction: plus gives 2, minus 1, and no sign 0 with the
// magnitude still stored. Without useOffset the text is a transmit frequency, so 27.715 against
// 27.615 gives 0010000 upward. A transmit equal to receive, or unreadable text on either side,
// gives direction 0 and keeps the old offset digits.
TEST(FrequencyTest, TypedTransmitTextBecomesStoredShift) {
    struct Case {
        const char* rx;
        const char* typed;
        bool useOffset;
        const char* oldOffset;
        uint8_t oldDirection;
        const char* offset;
        uint8_t direction;
    };
    const Case cases[] = {
        {"02761500", "+0.1", true, "0000000", 0, "0010000", 2},
        {"02761500", "-0.6", true, "0000000", 2, "0060000", 1},
        {"02761500", "0.1", true, "0050000", 2, "0010000", 0},  // no sign: no shift, magnitude kept
        {"02761500", "27.715", false, "0000000", 0, "0010000", 2},
        {"02761500", "27.51500", false, "0000000", 0, "0010000", 1},
        {"02761500", "27.61500", false, "0050000", 2, "0050000", 0},  // transmit on receive keeps digits
        {"", "27.7", false, "0050000", 2, "0050000", 0},
        {"FFFFFFFF", "+0.1", true, "0050000", 1, "0050000", 0},
        {"02761500", "abc", false, "0050000", 1, "0050000", 0},
        {"02761500", "", true, "0050000", 1, "0050000", 0},
        {"02761500", "+12.34567", true, "", 0, "1234567", 2},
        // Shifts of 100 MHz and more do not fit two integer digits: held at 99.99999.
        {"02761500", "+150", true, "0000000", 0, "9999999", 2},
        {"02761500", "-99.999999", true, "0000000", 0, "9999999", 1},
        {"02761500", "200", false, "0000000", 0, "9999999", 2},
        {"02761500", "+99.99999", true, "0000000", 0, "9999999", 2},
        // A decimal comma reads as the point.
        {"02761500", "+0,1", true, "0000000", 0, "0010000", 2},
        {"02761500", "27,715", false, "0000000", 0, "0010000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rx) + " <- " + c.typed);
        const StoredShift shift = TextToOffSet(c.rx, c.typed, c.useOffset, c.oldOffset, c.oldDirection, kBand);
        EXPECT_EQ(shift.offset, c.offset);
        EXPECT_EQ(shift.direction, c.direction);
        EXPECT_TRUE(shift.notes.empty());
    }
}

// Group 0 snaps down to 5 kHz steps counted from the lower limit: 30.104 is 897 whole steps above
// 25.615, so it becomes 30.100. Out-of-band text takes the nearer limit, and unreadable text,
// empty included, takes the lower limit. Both raise an out-of-band note, never a not-numeric one.
TEST(FrequencyTest, TypedFrequencyIsClampedToTheBandAndSnapped) {
    struct Case {
        const char* typed;
        int group;
        const char* accepted;
        bool warned;
    };
    const Case cases[] = {
        {"25.615", 0, "25.61500", false},   {"30.105", 0, "30.10500", false},
        {"25.61499", 0, "25.61500", true},  {"30.10999", 0, "30.10500", true},
        {"30.104", 0, "30.10000", false},   {"27.617", 0, "27.61500", false},
        {"27.61999", 0, "27.61500", false}, {"27.60125", 0, "27.60000", false},
        {"27.60125", 6, "27.60125", false}, {"27.60125", 13, "27.60125", false},
        {"27.60126", 6, "27.60000", false}, {"27.61125", 3, "27.61000", false},
        {"10", 0, "25.61500", true},        {"500", 6, "30.10500", true},
        {"abc", 0, "25.61500", true},       {"", 0, "25.61500", true},
        // A decimal comma reads as the point; two separators are no number.
        {"27,125", 0, "27.12500", false},   {"27,60125", 6, "27.60125", false},
        {"27,1,25", 0, "25.61500", true},   {"27.1,25", 0, "25.61500", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in group " + std::to_string(c.group));
        const auto checked = CheckInputFre(c.typed, c.group, kBand);
        EXPECT_EQ(checked.value, c.accepted);
        EXPECT_EQ(checked.notes.outOfBand, c.warned ? 1 : 0);
        EXPECT_EQ(checked.notes.notNumeric, 0);
    }
}

// 26.972 lies 7 kHz above 26.965, which is one whole 5 kHz step, so it snaps to 26.970. 26.969 is
// less than a step above the limit and falls back to the limit itself.
TEST(SnapFreTest, RasterCountsFromTheLowerLimit) {
    const BandLimits band{26.965, 27.405};  // a band whose limit lies off the 10 kHz grid
    EXPECT_DOUBLE_EQ(SnapFre(26.969, 0, band), 26.965);
    EXPECT_DOUBLE_EQ(SnapFre(26.975, 0, band), 26.975);
    EXPECT_DOUBLE_EQ(SnapFre(26.972, 0, band), 26.970);
    EXPECT_DOUBLE_EQ(SnapFre(27.605, 0, kBand), 27.605);
    EXPECT_DOUBLE_EQ(SnapFre(27.6049, 0, kBand), 27.600);
}

}  // namespace
}  // namespace tovel
