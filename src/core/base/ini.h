#pragma once
// Private-profile INI files: the settings files beside the program, the
// language tables and Version.ini. Read and written the way the Windows
// private-profile functions do it, so files prepared on either system read
// the same.
//
//   [Section]
//   key=value
//   ; a comment
//
// Section and key names match without regard to ASCII case. A value comes
// back with surrounding blanks removed; a value enclosed in a matching pair
// of double (or single) quotes loses the quotes. Lines starting with ';' are
// comments. LF and CRLF both read; a UTF-8 byte-order mark is skipped. Bytes
// are passed through as they are (no code-page conversion).
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovel {

// The contents of a settings file, split into lines once, for any number of
// lookups. The file functions below read the file and ask one of these.
class ProfileText {
public:
    explicit ProfileText(std::string_view bytes);

    // As readProfileString and readProfileSection, on these contents.
    std::string value(std::string_view section, std::string_view key, std::string_view fallback) const;
    std::vector<std::pair<std::string, std::string>> section(std::string_view section) const;

private:
    std::vector<std::string> lines_;
};

// The value of key in section, or fallback when the file, the section or the
// key is missing (or the file cannot be read). A key that is present with an
// empty value gives empty text, not the fallback.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback);

// Every key of section with its value, in the order of the file, values as
// ReadProfileString gives them (a key written twice comes twice). Empty when
// the file or the section is missing.
std::vector<std::pair<std::string, std::string>> readProfileSection(const std::filesystem::path& file,
                                                                    std::string_view section);

// Sets key in section to value. An existing key has its value replaced in
// place, keeping every other line, comment and the file's line-end style; a
// missing key is appended at the end of its section (before trailing blank
// lines); a missing section is added at the end; a missing file and its
// missing parent folders are created.
//
// The new contents go to a temporary file in the same folder which then
// replaces the old file, so an interrupted write never leaves half a file.
// Returns false, leaving the file as it was, when the file cannot be read or
// written, or when a name or the value cannot be stored in an INI line (a
// line end or NUL anywhere, an empty name, "]" in the section name, "=" in
// the key name, a key name starting with ";" or "[").
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// Removes key from section, keeping every other line as it stands. A missing
// file, section or key is left as it is (true); false when the file cannot be
// read or written.
bool removeProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key);

}  // namespace tovel
