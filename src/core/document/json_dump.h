#pragma once
// The document as JSON: one object per record with the record's field names,
// arrays for arrays, numbers as numbers, fixed texts as their raw characters
// (padding kept, NUL as \u0000, bytes above 127 as the code points U+0080..U+00FF).
#include <string>

#include "document/records.h"

namespace tovel {

// {"document": {...}, "channels": [{...}, ...]} with the channels in table order.
std::string documentToJson(const Document& doc);

template <class T>
std::string recordToJson(const T& record);

// A JSON string literal for raw single-byte text.
std::string jsonString(std::string_view raw);
// A JSON string literal for text already in UTF-8 (converted from its code page).
std::string jsonUtf8String(std::string_view utf8);
// The bytes as hexadecimal digits, two a byte, capitals, nothing between ("C6F3").
std::string hexBytes(std::string_view bytes);

}  // namespace tovel
