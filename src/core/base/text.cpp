/*
 * Small text helpers: trimming, strict decimal parsing, fixed-point formatting, ASCII
 * case-insensitive comparison and %1..%9 substitution.
 */
#include "base/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tovel {

// Trailing spaces go first, then everything from the first NUL on. "AB\0\0  " gives "AB", but "AB
// \0" keeps its two spaces.
std::string TrimFixStr(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    text = text.substr(0, end);
    auto nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    return std::string(text);
}

std::string trimBlanks(std::string_view text) {
    // Only space, tab, CR and LF count here; unlike the INI reader's trim, vertical tab and form
    // feed stay.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

// Accepts surrounding blanks, an optional sign, then digits with at most one point and at least
// one digit. " -1.5 " gives -1.5 and "5." gives 5, while "1e3", "0x10", "." and "1.2.3" give
// nothing.
std::optional<double> parseNumber(std::string_view text) {
    std::string t = trimBlanks(text);
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    // The sign is handled here because from_chars does not accept a leading '+'.
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        i = 1;
    }
    int digits = 0, points = 0;
    for (std::size_t j = i; j < t.size(); ++j) {
        if (t[j] >= '0' && t[j] <= '9') ++digits;
        else if (t[j] == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    std::string body = t.substr(i);
    // A body such as ".5" is parsed as "0.5".
    if (body.front() == '.') body.insert(body.begin(), '0');
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A digit string too large for a double fails here with result_out_of_range.
    if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

long TextToLongOr(std::string_view text, long fallback) {
    auto value = parseNumber(text);
    // The ±2e9 bound keeps the cast within the range of a 32-bit long. The fraction is cut toward
    // zero, so "-7.9" gives -7, while "3000000000" gives fallback.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 2.0e9) return fallback;
    return static_cast<long>(*value);
}

std::string FileNameOfPath(std::string_view path) {
    // Only '/' separates; a path without one comes back whole.
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string formatFixed(double value, int decimals) {
    std::array<char, 64> buf{};
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals);
    // On failure, such as a result longer than the 64-char buffer, the function returns "0".
    if (ec != std::errc()) return "0";
    std::string out(buf.data(), ptr);
    // "-0.00000" reads as zero: show it without a sign.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string shortestDecimal(double value) {
    std::array<char, 64> buf{};
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // double. 0.1 gives "0.1" and 1e20 a 21-digit integer, while a value whose fixed form exceeds
    // 64 chars gives "0".
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), ptr);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // ASCII letters only; other bytes must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // For a next below '1' this wraps to a huge value, and the range checks below reject it
        // before index is used.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Example: "Port %1 of %2" with {"3", "4"} gives "Port 3 of 4". "%3" with only two args,
        // "%0" and "%%" are copied as they stand, and inserted text is not scanned again.
        if (text[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
            out += *(args.begin() + index);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace tovel
