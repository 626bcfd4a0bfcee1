/*
 * Turns CSV notes, import plans and the reports of a paste or a delete into text built from the
 * Messenger's texts. csvNoteText formats one note, and importPlanText and pasteSummaryText reuse
 * it for each note they hold. numberList joins channel numbers for the kept-channel lines. Each
 * part of the paste summary after the first appears only when its list or count is non-empty, and
 * the parts are separated by blank lines.
 */
#include "channels/channel_csv_texts.h"

#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {
namespace {

// "%1" and "%2" of a text replaced.
std::string filled(const std::string& text, const std::string& first, const std::string& second = {}) {
    // The second argument defaults to empty, so a text with only "%1", such as the beyond-group
    // message, can use the same helper.
    return withArgs(text, {first, second});
}

std::string numberList(const std::vector<int>& numbers) {
    std::string list;
    // ", " goes before every number but the first: {3, 7, 12} gives "3, 7, 12", and an empty list
    // gives "".
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

}  // namespace

int reasonTextId(CsvReason reason) {
    switch (reason) {
        case CsvReason::BadNumber: return text_id::kCsvBadNumber;
        case CsvReason::OutOfBand: return text_id::kCsvOutOfBand;
        case CsvReason::UnknownTone: return text_id::kCsvUnknownTone;
        case CsvReason::ChannelOutOfRange: return text_id::kCsvChannelOutOfRange;
        case CsvReason::Duplicate: return text_id::kCsvDuplicate;
        case CsvReason::BadValue: return text_id::kCsvBadValue;
        case CsvReason::NotCarried: return text_id::kCsvNotCarried;
        case CsvReason::MovedOntoRaster: return text_id::kCsvMovedOntoRaster;
        case CsvReason::PowerLevel: return text_id::kCsvPowerLevel;
        case CsvReason::FixedReceive: return text_id::kCsvFixedReceive;
    }
    // Reached only for a value outside the enumerators, such as a cast integer; such a value gets
    // the bad-value text.
    return text_id::kCsvBadValue;
}

std::string csvNoteText(const CsvNote& note, const Messenger& messages) {
    return messages.text(text_id::kCsvNoteLine) + " " + std::to_string(note.line) + ", " + note.column + " \"" +
           note.value + "\": " + messages.text(reasonTextId(note.reason));
}

std::string importPlanText(const ImportPlan& plan, const Messenger& messages) {
    // Each of the four count lines ends in a newline; the refused count comes from
    // plan.refusedRows() rather than from a stored field.
    std::string text = messages.text(text_id::kCsvAdded) + " " + std::to_string(plan.added) + "\n" +
                       messages.text(text_id::kCsvChanged) + " " + std::to_string(plan.changed) + "\n" +
                       messages.text(text_id::kCsvLeft) + " " + std::to_string(plan.left) + "\n" +
                       messages.text(text_id::kCsvRefusedRows) + " " + std::to_string(plan.refusedRows()) + "\n";
    for (const CsvNote& note : plan.notes) text += csvNoteText(note, messages) + "\n";
    return text;
}

std::string pasteSummaryText(const PasteReport& report, const std::string& groupLabel, const Messenger& messages) {
    // %1 takes the number of rows pasted and %2 the group label.
    std::string text = filled(messages.text(text_id::kPasteSummary), std::to_string(report.pasted), groupLabel);
    if (!report.changed.empty()) {
        text += "\n\n" + messages.text(text_id::kPasteChanged);
        // One line per change: the channel word and number, the column, then the wanted and the
        // stored value.
        for (const PasteChange& change : report.changed)
            text += "\n" + messages.text(text_id::kChannelWord) + " " + std::to_string(change.channel) + ", " +
                    change.column + ": " + messages.text(text_id::kPasteWanted) + " " + change.wanted + ", " +
                    messages.text(text_id::kPasteStored) + " " + change.stored;
    }
    if (!report.refused.empty()) {
        text += "\n\n" + messages.text(text_id::kPasteRefused);
        for (const CsvNote& note : report.refused) text += "\n" + csvNoteText(note, messages);
    }
    if (!report.kept.empty()) text += "\n\n" + messages.text(text_id::kPasteKept) + " " + numberList(report.kept);
    if (report.beyondGroup > 0)
        text += "\n\n" + filled(messages.text(text_id::kPasteBeyondGroup), std::to_string(report.beyondGroup));
    if (!report.ruleMessages.empty()) {
        text += "\n\n" + messages.text(text_id::kPasteRuleMessages);
        for (const std::string& said : report.ruleMessages) text += "\n" + said;
    }
    return text;
}

std::string deleteKeptText(const DeleteReport& report, const Messenger& messages) {
    // Unlike the paste summary, this writes the kept line even when the list is empty.
    return messages.text(text_id::kPasteKept) + " " + numberList(report.kept);
}

}  // namespace tovel
