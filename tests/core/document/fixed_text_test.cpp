/*
 * Checks that FixedText pads short text with blanks and cuts long text to its width, and that
 * nulBlank holds one NUL followed by blanks.
 */
#include <gtest/gtest.h>

#include "document/fixed_text.h"

namespace tovel {
namespace {

TEST(FixedText, PadsShortAndCutsLongTexts) {
    FixedText<6> name("PL");
    EXPECT_EQ(name.raw(), "PL    ");
    EXPECT_EQ(name.trimmed(), "PL");
    name = "ABCDEFGH";
    EXPECT_EQ(name.raw(), "ABCDEF");
    EXPECT_EQ(nulBlank<4>().raw(), std::string("\0   ", 4));
    EXPECT_EQ(nulBlank<4>().trimmed(), "");
}

}  // namespace
}  // namespace tovel
