#pragma once
// Small text rules shared by every part of the program. Numbers are written
// and read with "." as the decimal point whatever the user's locale.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tovel {

// Cut trailing blanks, then cut at the first NUL character.
std::string TrimFixStr(std::string_view text);

// Surrounding blanks, tabs and line ends removed.
std::string trimBlanks(std::string_view text);

// A strict decimal number: optional blanks, an optional sign, digits with at
// most one "." and at least one digit, optional blanks.
bool isNumeric(std::string_view text);
std::optional<double> parseNumber(std::string_view text);

// Empty or non-numeric text gives the default; otherwise the number (fractions cut).
long TextToLongOr(std::string_view text, long fallback);

// The part after the last path separator ("/"), the whole text when there is none.
std::string FileNameOfPath(std::string_view path);

// value with exactly `decimals` decimals and at least one integer digit ("#0.00000").
std::string formatFixed(double value, int decimals);

// The shortest decimal text that reads back as value ("25.615", "27", "-0.1").
std::string shortestDecimal(double value);

// text with each %1..%9 replaced by the argument of that number (%1 the
// first); marks without an argument stay, and what is put in is not read again.
std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args);

// ASCII case-insensitive comparison.
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace tovel
