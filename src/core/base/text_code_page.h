#pragma once
// The code page of text that comes from the radio and from document files.
// The radio and the document keep such text as single- and double-byte
// characters of the PC that wrote them (a Chinese PC writes GBK, a Western one
// Windows-1252). The bytes are kept as they are; they become Unicode only
// where they are shown or exported.
#include <optional>
#include <string>
#include <string_view>

namespace tovel {

enum class TextCodePage {
    Gbk,          // code page 936, simplified Chinese
    Windows1252,  // Western European
    Latin1,       // ISO 8859-1: every byte is the character of that number
    Utf8,
};

inline constexpr TextCodePage kAllTextCodePages[] = {TextCodePage::Gbk, TextCodePage::Windows1252,
                                                     TextCodePage::Latin1, TextCodePage::Utf8};

// The name in the settings file and on the command line: "gbk", "cp1252", "latin1", "utf-8".
std::string_view codePageName(TextCodePage codePage);

// The code page of a name, ASCII case ignored; besides the names above it takes
// "cp936", "windows-1252", "iso-8859-1" and "utf8". Nothing for any other text.
std::optional<TextCodePage> codePageNamed(std::string_view name);

// The bytes as UTF-8 text. A byte or byte pair that is no character of the
// code page shows as U+FFFD and the text goes on behind it; a double-byte
// character cut off at the end of the bytes is left out, so the whole
// characters in front of it show. Never fails.
std::string textToUtf8(std::string_view bytes, TextCodePage codePage);

// A fixed text (a document's or the radio's field as it is stored) as UTF-8:
// trailing blanks and everything from the first NUL cut, then converted as
// textToUtf8 does.
std::string fixedTextToUtf8(std::string_view fieldBytes, TextCodePage codePage);

}  // namespace tovel
