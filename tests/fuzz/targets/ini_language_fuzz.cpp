// A settings or language file of any content, read from memory: every key of
// a section reads back, one at a time, as the section listing gives it (the
// first of a name written twice), no value holds a line end, and the language
// table's texts are those values without their leading blanks.
#include <string>
#include <string_view>
#include <vector>

#include "base/ini.h"
#include "base/language.h"
#include "base/text.h"
#include "fuzz_check.h"

using namespace tovel;

namespace {

// The name of the first "[...]" line, so sections the input makes up get read too.
std::string firstHeader(std::string_view text) {
    const auto open = text.find('[');
    if (open == std::string_view::npos) return "Msg";
    const auto close = text.find(']', open);
    if (close == std::string_view::npos) return "Msg";
    return std::string(text.substr(open + 1, close - open - 1));
}

void checkSection(const ProfileText& ini, const std::string& section) {
    const auto entries = ini.section(section);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, value] = entries[i];
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(value.find('\n') == std::string::npos);
        std::size_t first = 0;
        while (!equalsNoCase(entries[first].first, key)) ++first;
        FUZZ_CHECK(ini.value(section, key, "\x01missing") == entries[first].second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileText ini(text);

    for (const std::string& section : {std::string("language"), std::string("Msg"), firstHeader(text)})
        checkSection(ini, section);
    FUZZ_CHECK(ini.value("", "key", "fallback") == "fallback");

    for (int id : {0, 1, 8999, 9000, 9002, 10001, 23005, 31999, 32000, 32767}) {
        const std::string caption = LanguageTable::textIn(ini, id);
        const std::string value = ini.value(languageSection(id), std::to_string(id), "");
        FUZZ_CHECK(caption == value.substr(std::min(value.size(), value.find_first_not_of(" \t"))));
    }
    return 0;
}
