/*
 * Checks the text helpers that the program's readers and writers rely on: trimming fixed-width
 * fields, strict decimal parsing, integer conversion with a fallback, file names from paths,
 * filling numbered placeholders, and number text that ignores the user locale.
 */
#include <gtest/gtest.h>

#include <locale>

#include "base/text.h"
#include "freq/frequency.h"

namespace tovel {
namespace {

// Trailing blanks are cut from the whole field before the cut at the first NUL. That is why the
// blank in "A \0 " survives while "E\0xyz  " keeps only "E". Leading blanks stay.
TEST(TextRules, TrimFixStrCutsBlanksThenAtTheFirstNul) {
    EXPECT_EQ(TrimFixStr("PL    "), "PL");
    // The length is given so the embedded NUL and the bytes after it reach the function.
    EXPECT_EQ(TrimFixStr(std::string("E\0xyz  ", 7)), "E");
    EXPECT_EQ(TrimFixStr(std::string("\0      ", 7)), "");
    EXPECT_EQ(TrimFixStr("  lead"), "  lead");
    EXPECT_EQ(TrimFixStr(std::string("A \0 ", 4)), "A ") << "blanks before the NUL stay";
}

TEST(TextRules, NumbersAreStrictDecimals) {
    struct Case { const char* text; std::optional<double> value; };
    for (const auto& c : {Case{"27.615", 27.615}, Case{" 27 ", 27.0}, Case{"-0.1", -0.1},
                          Case{"+.5", 0.5}, Case{"5.", 5.0}, Case{"", std::nullopt},
                          Case{".", std::nullopt}, Case{"1.2.3", std::nullopt}, Case{"1e5", std::nullopt},
                          Case{"27,615", std::nullopt}, Case{"0x10", std::nullopt}, Case{"--1", std::nullopt}}) {
        EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
        // isNumeric accepts exactly the texts parseNumber turns into a value: an optional sign,
        // digits with at most one point, and surrounding blanks; exponents, commas, hex and a lone
        // point fail.
        EXPECT_EQ(isNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
    }
    EXPECT_EQ(TextToLongOr("12", 1), 12);
    // The fraction is cut, not rounded; empty, non-numeric and too-large texts give the fallback.
    EXPECT_EQ(TextToLongOr("3.9", 1), 3);
    EXPECT_EQ(TextToLongOr("", 7), 7);
    EXPECT_EQ(TextToLongOr("x", 7), 7);
    EXPECT_EQ(TextToLongOr("99999999999", 7), 7);
}

TEST(TextRules, FileNameOfPathTakesThePartAfterTheLastSeparator) {
    EXPECT_EQ(FileNameOfPath("/home/ann/radio.dat"), "radio.dat");
    EXPECT_EQ(FileNameOfPath("radio.dat"), "radio.dat");
    EXPECT_EQ(FileNameOfPath("/home/ann/"), "");
}

// A user locale whose decimal separator is a comma changes nothing in how
// the program writes or reads numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Marks are numbered from 1, and a % that is not followed by a digit is left as written.
TEST(TextRules, WithArgsFillsNumberedMarksOnce) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* filled;
    } cases[] = {
        {"Page %1 of %2", {"3", "7"}, "Page 3 of 7"},
        {"%2 before %1, %2 again", {"a", "b"}, "b before a, b again"},
        {"%1", {"%2 stays"}, "%2 stays"},  // what is put in is not read again
        {"%1 and %3", {"x"}, "x and %3"},   // a mark without its argument stays
        {"100% of %1", {"it"}, "100% of it"},
        {"ends in %", {"x"}, "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(withArgs(c.text, c.args), c.filled) << c.text;
}

TEST(TextRules, NumberTextIgnoresTheUserLocale) {
    // The user locale becomes the classic one with a comma as decimal point. Only EXPECTs follow,
    // so the restore at the end runs even when one of them fails.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const BandLimits band = ParseBandLimits("25.615 - 30.105 MHz");
    EXPECT_EQ(formatFixed(27.615, 5), "27.61500");
    // A value that rounds to zero at five places is written without a minus sign.
    EXPECT_EQ(formatFixed(-0.000001, 5), "0.00000");
    EXPECT_EQ(shortestDecimal(25.615), "25.615");
    EXPECT_EQ(parseNumber("27.615"), 27.615);
    EXPECT_DOUBLE_EQ(band.lower, 25.615);
    // Stored frequencies are eight digits: the MHz value with five decimals and the point removed.
    EXPECT_EQ(StoreToFreText("02761500", band).value, "27.61500");
    EXPECT_EQ(FreTextToStore("27.615", band), "02761500");
    std::locale::global(previous);
}

}  // namespace
}  // namespace tovel
