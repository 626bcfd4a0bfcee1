/*
 * Maps positions in the 265-entry tone list to the radio image's tone codes and to display texts.
 * After the off entry at 0 the list has three blocks whose starts follow from the block sizes.
 * ToneToCode subtracts a block start to get the ordinal, CodeToTone adds it back, and toneText
 * indexes the CTCSS or DCS table with the same ordinal. toneListTexts builds every entry in list
 * order.
 */
#include "freq/tones.h"

#include <array>

#include "base/text.h"

namespace tovel {
namespace {

constexpr int kCtcssCount = 50;
constexpr int kDcsCount = 107;
constexpr int kFirstCtcss = 1;
constexpr int kFirstDcsNormal = kFirstCtcss + kCtcssCount;      // 51
constexpr int kFirstDcsInverted = kFirstDcsNormal + kDcsCount;  // 158

// CTCSS tones in tenths of a hertz, list indexes 1..50.
constexpr std::array<int, kCtcssCount> kCtcssTenths = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
    1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// DCS codes as written (octal digits), normal at 51..157, inverted at 158..264.
constexpr std::array<const char*, kDcsCount> kDcsCodes = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054",
    "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134",
    "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225",
    "226", "243", "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271",
    "274", "306", "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365",
    "371", "411", "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462",
    "464", "465", "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612",
    "624", "627", "631", "632", "645", "654", "662", "664", "703", "712", "723", "731", "732",
    "734", "743", "754"};

// The off entry plus the three blocks fill the list exactly: 158 + 107 = 265.
static_assert(kFirstDcsInverted + kDcsCount == kToneCount);

}  // namespace

// Blocks are tested from the highest start down, so each index lands in the block it falls in: 52
// gives 0x200 + 1 = 0x201, the second normal DCS code. Negative indexes give 0.
uint16_t ToneToCode(int toneIndex) {
    if (toneIndex >= kFirstDcsInverted) return static_cast<uint16_t>(0x300 + toneIndex - kFirstDcsInverted);
    if (toneIndex >= kFirstDcsNormal) return static_cast<uint16_t>(0x200 + toneIndex - kFirstDcsNormal);
    if (toneIndex >= kFirstCtcss) return static_cast<uint16_t>(0x100 + toneIndex - kFirstCtcss);
    return 0;
}

// The inverse of ToneToCode for types 1 to 3: (2, 1) gives 52. The ordinal is added without a
// range check, so it must lie inside its block.
int CodeToTone(int type, int ordinal) {
    switch (type) {
        case 1: return ordinal + kFirstCtcss;
        case 2: return ordinal + kFirstDcsNormal;
        case 3: return ordinal + kFirstDcsInverted;
        default: return 0;
    }
}

// The normal and inverted DCS blocks share one code table, told apart by the final "N" or "I".
// CTCSS entries are tenths divided by ten with one decimal: 670 shows as "67.0".
std::string toneText(int toneIndex, const std::string& offText) {
    if (toneIndex >= kFirstDcsInverted && toneIndex < kToneCount)
        return std::string("D") + kDcsCodes[toneIndex - kFirstDcsInverted] + "I";
    if (toneIndex >= kFirstDcsNormal && toneIndex < kFirstDcsInverted)
        return std::string("D") + kDcsCodes[toneIndex - kFirstDcsNormal] + "N";
    if (toneIndex >= kFirstCtcss && toneIndex < kFirstDcsNormal)
        return formatFixed(kCtcssTenths[toneIndex - kFirstCtcss] / 10.0, 1);
    // Index 0, and any index outside the list, reads as "no tone".
    return offText;
}

std::vector<std::string> toneListTexts(const std::string& offText) {
    std::vector<std::string> texts;
    texts.reserve(kToneCount);
    for (int i = 0; i < kToneCount; ++i) texts.push_back(toneText(i, offText));
    return texts;
}

}  // namespace tovel
