// Text from the radio and from documents in the code page chosen for it.
#include <gtest/gtest.h>

#include <string>

#include "base/text_code_page.h"

namespace tovel {
namespace {

// The UTF-8 encoding of U+FFFD, the Unicode replacement character.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

struct ConversionCase {
    const char* name;
    std::string bytes;
    TextCodePage codePage;
    std::string utf8;
};

// Builds n replacement characters for the expected outputs.
std::string rep(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += kReplacement;
    return out;
}

// "张三" and "更换功放管" as a Chinese PC writes them.
const std::string kZhangSan = "\xD5\xC5\xC8\xFD";
const std::string kNewPowerTube = "\xB8\xFC\xBB\xBB\xB9\xA6\xB7\xC5\xB9\xDC";

// A character cut off at the very end of the input is dropped silently. An invalid byte, whether
// in the middle or at the end, becomes one replacement character. A GBK lead byte followed by a
// blank gives one replacement and keeps the blank. Bytes unassigned in cp1252 also give
// replacements, while Latin-1 maps each byte to the code point of the same number.
TEST(TextCodePage, BytesBecomeUtf8UnderTheChosenCodePage) {
    using CP = TextCodePage;
    const ConversionCase cases[] = {
        {"gbk double-byte text", kNewPowerTube, CP::Gbk, "更换功放管"},
        {"gbk mixed with ascii", "PA " + kZhangSan + " 2", CP::Gbk, "PA 张三 2"},
        {"gbk cut in a character at the end", kZhangSan.substr(0, 3), CP::Gbk, "张"},
        {"gbk only a lead byte", "\xD5", CP::Gbk, ""},
        {"gbk lead byte before a blank", "\xD5 A", CP::Gbk, rep(1) + " A"},
        {"gbk byte that starts no character", "A\xFF" "B", CP::Gbk, "A" + rep(1) + "B"},
        {"gbk euro sign of code page 936", "\x80", CP::Gbk, "€"},
        {"cp1252 accents", "Caf\xE9 \xC0 \xFC", CP::Windows1252, "Café À ü"},
        {"cp1252 euro and quotes", "\x80 \x93x\x94", CP::Windows1252, "€ “x”"},
        {"cp1252 unassigned byte", "a\x81" "b", CP::Windows1252, "a" + rep(1) + "b"},
        {"latin1 every byte its own number", "\x80\xE9", CP::Latin1, "\xC2\x80\xC3\xA9"},
        {"utf-8 text", "Caf\xC3\xA9 张", CP::Utf8, "Café 张"},
        {"utf-8 cut in a character at the end", "A\xE5\xBC", CP::Utf8, "A"},
        {"utf-8 stray byte", "a\xE9" "b", CP::Utf8, "a" + rep(1) + "b"},
        {"utf-8 byte that starts nothing at the end", "a\xFD", CP::Utf8, "a" + rep(1)},
        // The same bytes under each code page.
        {"zhang san under gbk", kZhangSan, CP::Gbk, "张三"},
        {"zhang san under cp1252", kZhangSan, CP::Windows1252, "ÕÅÈý"},
        {"zhang san under latin1", kZhangSan, CP::Latin1, "ÕÅÈý"},
        {"zhang san under utf-8", kZhangSan, CP::Utf8, rep(4)},
        {"ascii under every code page (gbk)", "SN-0042", CP::Gbk, "SN-0042"},
        {"ascii under every code page (utf-8)", "SN-0042", CP::Utf8, "SN-0042"},
    };
    for (const auto& c : cases) EXPECT_EQ(textToUtf8(c.bytes, c.codePage), c.utf8) << c.name;
}

// Fixed-width fields are cut at their first NUL before they are converted. A character split by
// that NUL is dropped, and nothing after it shows. Trailing blanks go too, so a field of only
// blanks gives "".
TEST(TextCodePage, FixedTextEndsAtItsFirstNulAndLosesTrailingBlanks) {
    using CP = TextCodePage;
    const ConversionCase cases[] = {
        {"padded gbk", kZhangSan + "            ", CP::Gbk, "张三"},
        {"gbk cut by a NUL in a character", kZhangSan.substr(0, 3) + std::string(1, '\0') + "\xFD   ", CP::Gbk, "张"},
        {"nothing behind the NUL shows", "AB" + std::string(1, '\0') + kZhangSan, CP::Gbk, "AB"},
        {"a field of blanks", "    ", CP::Windows1252, ""},
        {"cp1252 padded", "Jos\xE9   ", CP::Windows1252, "José"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixedTextToUtf8(c.bytes, c.codePage), c.utf8) << c.name;
}

// Every code page survives a round trip through its name. Names match without regard to case, and
// "Windows-1252" and "UTF8" are also accepted. Empty, unknown or padded names, and "auto", give no
// code page.
TEST(TextCodePage, NamesReadBackAndUnknownNamesAreRefused) {
    for (TextCodePage codePage : kAllTextCodePages) EXPECT_EQ(codePageNamed(codePageName(codePage)), codePage);
    EXPECT_EQ(codePageNamed("GBK"), TextCodePage::Gbk);
    EXPECT_EQ(codePageNamed("Windows-1252"), TextCodePage::Windows1252);
    EXPECT_EQ(codePageNamed("UTF8"), TextCodePage::Utf8);
    for (const char* wrong : {"", "big5", "gbk ", "auto"}) EXPECT_FALSE(codePageNamed(wrong)) << wrong;
}

}  // namespace
}  // namespace tovel
