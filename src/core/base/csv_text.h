#pragma once
// Comma-separated text as spreadsheets write and read it: fields in double
// quotes may hold separators, line breaks and doubled quotes. Reading takes
// UTF-8 with or without a byte-order mark, CRLF or LF line ends, and "," or
// ";" as the separator (many locales write ";").
#include <string>
#include <string_view>
#include <vector>

namespace tovel {

struct CsvRow {
    int line = 0;  // line of the file the row starts on, from 1
    std::vector<std::string> fields;
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;  // the header first; blank lines are left out
};

// The separator is ";" when the first line holds more ";" than "," outside
// quotes, else ",".
CsvTable readCsv(std::string_view text);

// One line of fields, each quoted when it needs to be, ended by "\n".
std::string csvLine(const std::vector<std::string>& fields, char separator = ',');

}  // namespace tovel
