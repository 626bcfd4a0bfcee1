/*
 * Maps text ids to sections of a language file and looks their texts up in it. current() rereads
 * the file at every lookup but keeps the parsed ProfileText, building it again only when the bytes
 * differ.
 */
#include "base/language.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace tovel {
namespace {

struct SectionRange {
    int firstId;
    const char* name;
};

// Each section runs from its first id up to the next section's first id.
constexpr std::array<SectionRange, 24> kSections{{
    {9000, "Msg"},          {10000, "Menu"},        {11000, "ToolBar"},   {12000, "Main"},
    {13000, "Model"},       {14000, "ChannelInfo"}, {15000, "ChannelEdit"}, {16000, "Option"},
    {17000, "Radio"},       {18000, "DTMF"},        {19000, "TestFre"},   {20000, "EMG"},
    {21000, "Local"},       {22000, "Port"},        {23000, "Lang"},      {24000, "About"},
    {25000, "KeySet"},      {26000, "ScanSet"},     {27000, "AlertSet"},  {28000, "CHEdit"},
    {29000, "TONETIPS"},    {30000, "GroupName"},   {31000, "ResetMode"}, {32000, "Others"},
}};

}  // namespace

// kSections must stay in ascending order, since the loop keeps the last range whose first id is
// not above id. Examples: 15500 gives "ChannelEdit", 8999 "OTHER" and 40000 "Others".
std::string languageSection(int id) {
    const char* name = "OTHER";
    for (const auto& range : kSections) {
        if (id < range.firstId) break;
        name = range.name;
    }
    return name;
}

LanguageTable::LanguageTable(std::filesystem::path languageFolder, std::string fileName)
    : folder_(std::move(languageFolder)), fileName_(std::move(fileName)) {}

void LanguageTable::setFileName(std::string fileName) { fileName_ = std::move(fileName); }

const ProfileText* LanguageTable::current() const {
    namespace fs = std::filesystem;
    const fs::path path = filePath();
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    // An unopened stream yields no bytes; is_open() below then tells a missing file from an empty
    // one.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        contents_.reset();
        return nullptr;
    }
    // When the bytes match, the old Contents is kept and the returned pointer stays the same. It
    // is valid only until a later call replaces or resets contents_.
    if (!contents_ || contents_->bytes != bytes) contents_ = Contents{bytes, ProfileText(bytes)};
    return &contents_->text;
}

std::string LanguageTable::textIn(const ProfileText& contents, int id) {
    std::string value = contents.value(languageSection(id), std::to_string(id), "");
    // value() already trims, so this only strips blanks that sat inside quotes: "\" Open\"" gives
    // "Open".
    auto first = value.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : value.substr(first);
}

std::string LanguageTable::text(int id) const {
    const ProfileText* contents = current();
    return contents ? textIn(*contents, id) : std::string();
}

}  // namespace tovel
