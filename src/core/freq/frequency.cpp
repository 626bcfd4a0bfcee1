/*
 * Converts between stored channel texts, display texts in MHz and counts of 10 Hz, and checks
 * typed frequencies against the band. A stored receive text is eight digits with the point implied
 * after the third; a stored offset is seven digits with the point after the second. StoreToFreText
 * and OffSetText read stored forms, FreTextToStore and TextToOffSet write them, and the
 * transmit-text functions combine the two. CheckInputFre parses a typed text and passes it through
 * CheckFre to SnapFre, which moves the value down onto the 5 kHz raster counted from the lower
 * limit.
 */
#include "freq/frequency.h"

#include <cmath>
#include <optional>

#include "base/text.h"

namespace tovel {
namespace {

constexpr std::string_view kNoReceive = "FFFFFFFF";  // stored receive text of an erased slot
constexpr int64_t kRaster5k = 500;   // 5 kHz in counts of 10 Hz
constexpr int64_t kRaster6k25 = 625;
constexpr int64_t kBlock25k = 2500;  // three 8.33 kHz steps per 25 kHz block
constexpr int64_t kStep8k33 = 833;
constexpr int64_t kLargestOffset = 9999999;  // 99.99999 MHz, the most 7 digits hold

// The value of a text that is a number, 0 otherwise.
double valueOf(std::string_view text) { return parseNumber(text).value_or(0.0); }

std::string displayMhz(double mhz) { return formatFixed(mhz, 5); }

}  // namespace

// The rasters are tried in order 5 kHz, 6.25 kHz, then 8.33 kHz inside a 25 kHz block, so a count
// on several rasters takes the lowest class. Inside a block the 8.33 kHz steps lie at 0, 833, 1666
// and 2499, and v counts whole steps. Offset 1666: w 166, a 416, e 0, so class 2, unchanged.
// Offset 2499: v 3, so the count is raised by one onto the block edge. Offset 1234: w 234, a 609,
// e 401, so class 0 at count - 234.
StepFit fitSteps(int64_t count, int64_t lowerCount) {
    const int64_t o = count - lowerCount;
    const int64_t w = o % kRaster5k;
    const int64_t a = o % kRaster6k25;
    const int64_t q = o % kBlock25k;
    const int64_t e = q % kStep8k33;
    const int64_t v = (q - e) / kStep8k33;
    if (w == 0) return {0, count};
    if (a == 0) return {1, count};
    if (e == 0) return {2, v >= 3 ? count + 1 : count};  // 2499 lands on the block boundary
    return {0, count - w};
}

// Without " - " both defaults stay. Each limit falls back on its own, so "abc - 30.105 MHz" gives
// 100.0 .. 30.105.
BandLimits ParseBandLimits(std::string_view bandText) {
    BandLimits limits;
    const auto dash = bandText.find(" - ");
    if (dash == std::string_view::npos) return limits;
    limits.lower = parseNumber(bandText.substr(0, dash)).value_or(100.0);
    const auto upperStart = dash + 3;
    const auto mhz = bandText.find(" MHz", dash);
    // Without " MHz" the whole rest of the text is taken as the upper limit.
    const auto upperText = mhz == std::string_view::npos ? bandText.substr(upperStart)
                                                         : bandText.substr(upperStart, mhz - upperStart);
    limits.upper = parseNumber(upperText).value_or(500.0);
    return limits;
}

// One count is 10 Hz, 0.00001 MHz: 27.615 gives 2761500.
int64_t frequencyCount(double mhz) {
    // nearbyint follows the default rounding mode: nearest, halves to even.
    return static_cast<int64_t>(std::nearbyint(mhz * 100000.0));
}

bool isNoReceiveText(std::string_view trimmedStored) {
    return trimmedStored.empty() || trimmedStored == kNoReceive;
}

Noted<std::string> StoreToFreText(std::string_view stored, const BandLimits& band) {
    const std::string s = TrimFixStr(stored);
    if (isNoReceiveText(s)) return {"", {}};
    if (isNumeric(s)) {
        // The point goes after the third character: "02761500" becomes "027.61500", read as 27.615
        // and shown as "27.61500". A text that then does not parse falls through to the lower
        // limit.
        const std::string withPoint = s.substr(0, 3) + "." + (s.size() > 3 ? s.substr(3) : "");
        if (auto value = parseNumber(withPoint)) return {displayMhz(*value), {}};
    }
    // The lower limit comes back in its shortest decimal text, not the five-decimal display form.
    return {shortestDecimal(band.lower), {.notNumeric = 1}};
}

// Pads the integer part to three digits, drops the point, cuts to eight digits and pads zeros on
// the right: "27.615" becomes "027.615", then "027615", then "02761500". A text without a point is
// taken as the integer part: "27" gives "02700000".
std::string FreTextToStore(std::string_view text, const BandLimits& band) {
    std::string t = trimBlanks(text);
    if (t.empty()) return "";
    if (!isNumeric(t)) t = shortestDecimal(band.lower);
    std::string r;
    const auto point = t.find('.');
    if (point == std::string::npos) {
        r = t;
    } else {
        if (point < 3) {
            t.insert(0, 3 - point, '0');
        }
        r = t.substr(0, 3) + t.substr(t.find('.') + 1);
    }
    // Digits past the fifth decimal are cut, not rounded.
    if (r.size() > 8) r.resize(8);
    if (r.size() < 3) r.insert(0, 3 - r.size(), '0');
    r.append(8 - r.size(), '0');
    return r;
}

// Direction 1 gives "-", 2 gives "+", any other value no sign. Only a seven-digit numeric text is
// read: "0010000" becomes "00.10000" and shows as "0.10000"; anything else shows as a zero offset
// with the sign.
std::string OffSetText(std::string_view storedOffset, int direction) {
    const std::string sign = direction == 1 ? "-" : direction == 2 ? "+" : "";
    const std::string o = TrimFixStr(storedOffset);
    if (o.size() == 7 && isNumeric(o)) {
        if (auto value = parseNumber(o.substr(0, 2) + "." + o.substr(2))) return sign + displayMhz(*value);
    }
    return sign + "0.00000";
}

Noted<std::string> EditTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                              const BandLimits& band) {
    const auto [r, notes] = StoreToFreText(rx, band);
    // An empty or non-numeric receive text gives an empty transmit text, whatever the offset.
    if (r.empty() || !isNumeric(r)) return {"", notes};
    const std::string s = OffSetText(offset, direction);
    if (useOffset) return {s, notes};
    // An unsigned offset (direction other than 1 or 2) leaves the receive text as the transmit
    // text.
    if (s.front() != '+' && s.front() != '-') return {r, notes};
    return {displayMhz(valueOf(r) + valueOf(s)), notes};
}

// Unlike EditTxText, a receive text that reads as no number counts as 0 here, so an offset is
// still added to it, and the sum is shown without its sign.
Noted<std::string> GridTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                              const BandLimits& band) {
    const std::string s = OffSetText(offset, direction);
    if (useOffset) return {s, {}};
    const auto [r, notes] = StoreToFreText(rx, band);
    double t = valueOf(r);
    if (direction != 0) t += valueOf(s);
    return {displayMhz(std::fabs(t)), notes};
}

// Three cases. With a receive or typed text that is empty or not numeric, the direction becomes 0
// and the stored magnitude stays. With useOffset the typed text is the offset itself and its sign
// gives the direction. Otherwise the typed minus the receive frequency gives both: 27.715 over
// 27.615 gives direction 2 and "0010000"; equal values give direction 0 and keep the stored
// magnitude.
StoredShift TextToOffSet(std::string_view rx, std::string_view typedTx, bool useOffset,
                         std::string_view storedOffset, uint8_t direction, const BandLimits& band) {
    double magnitude = std::fabs(valueOf(OffSetText(storedOffset, direction)));
    const auto [r, notes] = StoreToFreText(rx, band);
    const std::string tx = trimBlanks(typedDecimalText(typedTx));
    uint8_t newDirection = 0;
    if (r.empty() || tx.empty() || !isNumeric(r) || !isNumeric(tx)) {
        newDirection = 0;
    } else if (useOffset) {
        newDirection = tx.front() == '-' ? 1 : tx.front() == '+' ? 2 : 0;
        magnitude = std::fabs(valueOf(tx));
    } else {
        const double diff = valueOf(tx) - valueOf(r);
        if (diff > 0) {
            newDirection = 2;
            magnitude = diff;
        } else if (diff < 0) {
            newDirection = 1;
            magnitude = -diff;
        }
    }
    // "00.00000" without its point. A shift of 100 MHz or more does not fit the
    // two integer digits: it is held at the largest offset that does.
    if (!(magnitude < 100.0)) return {std::to_string(kLargestOffset), newDirection, notes};
    // 0.1 becomes "0.10000", then "010000" without its point, then "0010000" once padded to seven.
    std::string digits = formatFixed(magnitude, 5);
    digits.erase(digits.find('.'), 1);
    if (digits.size() > 7) return {std::to_string(kLargestOffset), newDirection, notes};  // 99.999995 and above
    digits.insert(0, 7 - digits.size(), '0');
    return {digits, newDirection, notes};
}

std::string typedDecimalText(std::string_view typed) {
    std::string text(typed);
    const auto comma = text.find(',');
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
        text.find('.') == std::string::npos)
        text[comma] = '.';
    return text;
}

// A text that does not parse goes to the lower limit, noted as out of band.
Noted<std::string> CheckInputFre(std::string_view text, int group, const BandLimits& band) {
    if (auto value = parseNumber(typedDecimalText(text))) {
        const auto [f, notes] = CheckFre(*value, group, band);
        return {displayMhz(f), notes};
    }
    return {displayMhz(band.lower), {.outOfBand = 1}};
}

// The limits themselves are inside. Values outside become the nearer limit unsnapped; a NaN fails
// both comparisons and becomes the upper limit.
Noted<double> CheckFre(double mhz, int group, const BandLimits& band) {
    if (mhz < band.lower) return {band.lower, {.outOfBand = 1}};
    if (mhz <= band.upper) return {SnapFre(mhz, group, band), {}};
    return {band.upper, {.outOfBand = 1}};
}

// Rounds down from the band's lower limit: with lower 25.615 (2561500), 27.6175 (2761750) leaves
// remainder 250 and becomes 27.615.
double SnapFre(double mhz, int group, const BandLimits& band) {
    int64_t u = frequencyCount(mhz);
    const int64_t b = frequencyCount(band.lower);
    const int64_t r = (u - b) % kRaster5k;
    // Groups 6 and 13 also take the ...125 position of a 10 kHz block (27.60125 MHz).
    const bool keeps125 = (group == 6 || group == 13) && u % 1000 == 125;
    if (r != 0 && !keeps125) u -= r;
    return static_cast<double>(u) / 100000.0;
}

}  // namespace tovel
