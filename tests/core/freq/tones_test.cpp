/*
 * Checks the mapping between tone list indexes and two-byte codes. The high byte names the block
 * (0 off, 1 CTCSS, 2 DCS normal, 3 DCS inverted) and the low byte gives the position within that
 * block. It also checks the display list built from the same table.
 */
#include <gtest/gtest.h>

#include "freq/tones.h"

namespace tovel {
namespace {

// Each block starts at low byte 0: index 51 is 0x200, so index 157 is 0x200 plus 106, or 0x26A.
TEST(Tones, CodesAtTheEdgesOfEachBlock) {
    struct Case {
        int index;
        uint16_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, 0x000, "OFF"},     {1, 0x100, "67.0"},    {13, 0x10C, "100.0"}, {50, 0x131, "254.1"},
        {51, 0x200, "D017N"},  {52, 0x201, "D023N"},  {157, 0x26A, "D754N"}, {158, 0x300, "D017I"},
        {159, 0x301, "D023I"}, {264, 0x36A, "D754I"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ToneToCode(c.index), c.code);
        EXPECT_EQ(toneText(c.index, "OFF"), c.text);
    }
}

// A block or low byte outside the table, such as block 7 or block 0 with a non-zero low byte, maps
// back to 0, the off entry.
TEST(Tones, CodeToToneInvertsToneToCodeForTheWholeList) {
    for (int i = 0; i < kToneCount; ++i) {
        const uint16_t code = ToneToCode(i);
        EXPECT_EQ(CodeToTone(code >> 8, code & 0xFF), i) << "index " << i;
    }
    EXPECT_EQ(CodeToTone(2, 1), 52);
    EXPECT_EQ(CodeToTone(7, 5), 0);
    EXPECT_EQ(CodeToTone(0, 9), 0);
}

TEST(Tones, ListHoldsEveryTextOnceWithTheLanguageTextFirst) {
    const auto texts = toneListTexts("Off (lang)");
    ASSERT_EQ(texts.size(), static_cast<size_t>(kToneCount));
    EXPECT_EQ(texts[0], "Off (lang)");
    EXPECT_EQ(texts[2], "69.3");
    EXPECT_EQ(texts[44], "218.1");
    EXPECT_EQ(texts[109], "D332N");
    EXPECT_EQ(texts[216], "D332I");
    for (size_t i = 1; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) ASSERT_NE(texts[i], texts[j]) << i << " " << j;
    // CTCSS texts carry exactly one decimal; DCS texts are "D" + 3 octal digits + N/I.
    for (int i = 1; i <= 50; ++i) {
        const auto& t = texts[i];
        ASSERT_GE(t.size(), 4u);
        EXPECT_EQ(t[t.size() - 2], '.') << t;
    }
    for (int i = 51; i < kToneCount; ++i) {
        const auto& t = texts[i];
        ASSERT_EQ(t.size(), 5u) << t;
        EXPECT_EQ(t[0], 'D');
        for (int d = 1; d <= 3; ++d) EXPECT_TRUE(t[d] >= '0' && t[d] <= '7') << t;
        EXPECT_EQ(t[4], i < 158 ? 'N' : 'I');
    }
}

}  // namespace
}  // namespace tovel
