#include "features/embedded_message.h"

#include "base/text.h"

namespace tovel {
namespace {

bool ValidLine(int line) { return line >= 0 && line < kEmbeddedLines; }

}  // namespace

std::string EmbeddedLineText(const DocumentRecord& record, int line) {
    if (!ValidLine(line)) return {};
    return record.embeddedMessages[line].trimmed();
}

void StoreEmbeddedLine(DocumentRecord& record, int line, std::string_view text) {
    if (!ValidLine(line)) return;
    if (text.size() >= kEmbeddedLineLength) {
        record.embeddedMessages[line] = text;  // cut to 16
        return;
    }
    std::string stored(text);
    stored += '\0';
    record.embeddedMessages[line] = stored;  // blanks up to 16
}

bool NormaliseEmbeddedLines(DocumentRecord& record) {
    bool changed = false;
    for (int line = 0; line < kEmbeddedLines; ++line) {
        const std::string shown = EmbeddedLineText(record, line);
        if (shown.empty()) continue;
        const FixedText<16> before = record.embeddedMessages[line];
        StoreEmbeddedLine(record, line, shown);
        changed = changed || !(record.embeddedMessages[line] == before);
    }
    return changed;
}

}  // namespace tovel
