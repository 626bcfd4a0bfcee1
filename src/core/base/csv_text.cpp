/*
 * Parses and writes delimited text character by character, tracking a single quoted flag.
 * separatorOf scans only the first line to pick ',' or ';' before readCsv splits fields. csvLine
 * quotes only the fields holding quotes, line breaks, the separator, or a leading or trailing
 * space.
 */
#include "base/csv_text.h"

namespace tovel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char separatorOf(std::string_view text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        // Quotes toggle the state, so separators and line breaks inside a quoted field are not
        // counted. Example: a first line of "a,b";c;d has 0 commas and 2 semicolons, giving ';'. A
        // tie such as a,b;c gives ','.
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == ',') ++commas;
        else if (!quoted && c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool blank(const CsvRow& row) {
    for (const std::string& field : row.fields)
        if (!field.empty()) return false;
    return true;
}

}  // namespace

CsvTable readCsv(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    CsvTable table;
    table.separator = separatorOf(text);
    const char sep = table.separator;

    int line = 1;
    // Every row starts with one empty field, so a line without separators gives one field and each
    // separator adds another.
    CsvRow row{line, {std::string()}};
    bool quoted = false;
    auto endRow = [&] {
        // A row whose fields are all empty, such as a blank line or ",,", is dropped. The next row
        // starts at the already advanced line counter.
        if (!blank(row)) table.rows.push_back(std::move(row));
        row = CsvRow{line, {std::string()}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = row.fields.back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                // Inside quotes, CRLF and a lone CR are both stored as a single LF.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CRLF inside a field is LF
                field += c == '\r' ? '\n' : c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            row.fields.emplace_back();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else {
            field += c;
        }
    }
    endRow();
    return table;
}

std::string csvLine(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        const std::string& field = fields[i];
        const bool needsQuotes = field.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
                                 (!field.empty() && (field.front() == ' ' || field.back() == ' '));
        if (!needsQuotes) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += '\n';
    return line;
}

}  // namespace tovel
