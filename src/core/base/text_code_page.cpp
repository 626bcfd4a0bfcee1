#include "base/text_code_page.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "base/text.h"

namespace tovel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

const char* iconvName(TextCodePage codePage) {
    switch (codePage) {
        case TextCodePage::Gbk: return "GBK";
        case TextCodePage::Windows1252: return "WINDOWS-1252";
        case TextCodePage::Latin1: return "ISO-8859-1";
        case TextCodePage::Utf8: return "UTF-8";
    }
    return "ISO-8859-1";
}

// Whether the bytes are the start of a UTF-8 character that the end cut off
// (the converter also counts bytes that can start no character at all).
bool cutUtf8Character(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest.front());
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                               : 0;
    if (length == 0 || rest.size() >= length) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return false;
    return true;
}

// One converter from a code page to UTF-8 for as long as it is used.
class Converter {
public:
    explicit Converter(TextCodePage codePage)
        : codePage_(codePage), cd_(iconv_open("UTF-8", iconvName(codePage))) {}
    ~Converter() {
        if (usable()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(std::string_view bytes) {
        std::string out;
        out.reserve(bytes.size() * 3);
        // iconv takes a non-const input pointer but does not write through it.
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        std::array<char, 256> chunk{};
        while (inLeft > 0) {
            char* outPos = chunk.data();
            std::size_t outLeft = chunk.size();
            const std::size_t result = iconv(cd_, &in, &inLeft, &outPos, &outLeft);
            const int error = errno;
            out.append(chunk.data(), static_cast<std::size_t>(outPos - chunk.data()));
            if (result != static_cast<std::size_t>(-1)) break;
            if (error == E2BIG) continue;
            // A character cut off at the end: the whole ones before it stay.
            if (error == EINVAL &&
                (codePage_ != TextCodePage::Utf8 || cutUtf8Character(std::string_view(in, inLeft))))
                break;
            // One byte that starts no character.
            out += kReplacement;
            ++in;
            --inLeft;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return out;
    }

private:
    TextCodePage codePage_;
    iconv_t cd_;
};

// Without the system's converter (a minimal installation): ASCII stays, every
// other byte is unknown.
std::string asciiOnly(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) out += c;
        else out += kReplacement;
    }
    return out;
}

}  // namespace

std::string_view codePageName(TextCodePage codePage) {
    switch (codePage) {
        case TextCodePage::Gbk: return "gbk";
        case TextCodePage::Windows1252: return "cp1252";
        case TextCodePage::Latin1: return "latin1";
        case TextCodePage::Utf8: return "utf-8";
    }
    return "latin1";
}

std::optional<TextCodePage> codePageNamed(std::string_view name) {
    struct Alias {
        std::string_view name;
        TextCodePage codePage;
    };
    static constexpr Alias kAliases[] = {
        {"gbk", TextCodePage::Gbk},           {"cp936", TextCodePage::Gbk},
        {"cp1252", TextCodePage::Windows1252}, {"windows-1252", TextCodePage::Windows1252},
        {"latin1", TextCodePage::Latin1},     {"iso-8859-1", TextCodePage::Latin1},
        {"utf-8", TextCodePage::Utf8},        {"utf8", TextCodePage::Utf8},
    };
    for (const Alias& alias : kAliases)
        if (equalsNoCase(alias.name, name)) return alias.codePage;
    return std::nullopt;
}

std::string textToUtf8(std::string_view bytes, TextCodePage codePage) {
    if (bytes.empty()) return {};
    Converter converter(codePage);
    return converter.usable() ? converter.convert(bytes) : asciiOnly(bytes);
}

std::string fixedTextToUtf8(std::string_view fieldBytes, TextCodePage codePage) {
    return textToUtf8(TrimFixStr(fieldBytes), codePage);
}

}  // namespace tovel
