/*
 * Reads and writes the four 16-byte embedded-message lines of a document record, converting
 * between the text a box shows and the stored bytes.
 */
#include "features/embedded_message.h"

#include "base/text.h"

namespace tovel {
namespace {

bool validLine(int line) { return line >= 0 && line < kEmbeddedLines; }

}  // namespace

std::string embeddedLineText(const DocumentRecord& record, int line) {
    // Lines outside 0..3 show as empty text and are never stored.
    if (!validLine(line)) return {};
    return record.embeddedMessages[line].trimmed();
}

void storeEmbeddedLine(DocumentRecord& record, int line, std::string_view text) {
    if (!validLine(line)) return;
    // A text of 16 characters or more fills the line with no NUL; 20 characters keep their first
    // 16.
    if (text.size() >= kEmbeddedLineLength) {
        record.embeddedMessages[line] = text;  // cut to 16
        return;
    }
    // A text of 5 characters becomes 6 bytes with its NUL before the assignment pads it to 16.
    std::string stored(text);
    stored += '\0';
    record.embeddedMessages[line] = stored;  // blanks up to 16
}

bool normaliseEmbeddedLines(DocumentRecord& record) {
    bool changed = false;
    for (int line = 0; line < kEmbeddedLines; ++line) {
        const std::string shown = embeddedLineText(record, line);
        // Lines that show nothing are skipped, so their bytes, whatever follows a leading NUL,
        // stay untouched.
        if (shown.empty()) continue;
        const FixedText<16> before = record.embeddedMessages[line];
        storeEmbeddedLine(record, line, shown);
        changed = changed || !(record.embeddedMessages[line] == before);
    }
    return changed;
}

}  // namespace tovel
