#pragma once
// A text of exactly N single-byte characters, as the document files hold it.
// Assigning pads a shorter text with blanks and cuts a longer one; the raw
// bytes (padding and NULs included) are kept as they stand.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tovel {

template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes{};

    static constexpr std::size_t size() { return N; }

    constexpr FixedText() { bytes.fill(' '); }
    constexpr FixedText(std::string_view text) { assign(text); }  // NOLINT: pad/cut on purpose

    constexpr void assign(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = i < text.size() ? text[i] : ' ';
    }
    constexpr FixedText& operator=(std::string_view text) { assign(text); return *this; }

    std::string raw() const { return std::string(bytes.data(), N); }
    std::string trimmed() const { return TrimFixStr(std::string_view(bytes.data(), N)); }

    constexpr bool operator==(const FixedText&) const = default;
};

// A NUL followed by blanks: the "empty" fixed text the defaults write.
template <std::size_t N>
constexpr FixedText<N> nulBlank() {
    FixedText<N> t;
    t.bytes[0] = '\0';
    return t;
}

}  // namespace tovel
