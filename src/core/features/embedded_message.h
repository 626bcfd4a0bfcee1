#pragma once
// The four embedded-message lines the radio carries (16 characters each).
// A line shorter than 16 characters is kept as its text, one NUL and blanks
// up to 16; a line of 16 characters as it stands. Lines are bytes: whatever a
// line holds comes back unchanged unless the user types into it.
#include <string>
#include <string_view>

#include "document/records.h"

namespace tovel {

inline constexpr int kEmbeddedLines = 4;
inline constexpr int kEmbeddedLineLength = 16;

// What the line's box shows: trailing blanks dropped, then cut at the first NUL.
std::string embeddedLineText(const DocumentRecord& record, int line);

// Stores the box text of line 0..3: more than 15 characters as it stands (cut
// to 16), otherwise the text, one NUL and blanks up to 16.
void storeEmbeddedLine(DocumentRecord& record, int line, std::string_view text);

// Opening the window stores every line that shows text again in the stored
// form; lines that show nothing stay as they are. True when a byte changed.
bool normaliseEmbeddedLines(DocumentRecord& record);

}  // namespace tovel
