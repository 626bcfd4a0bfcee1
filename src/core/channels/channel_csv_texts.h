#pragma once
// What the channel CSV and the batch changes tell the user, in the language's texts.
#include <string>

#include "base/prompt.h"
#include "channels/channel_store.h"

namespace tovel {

int reasonTextId(CsvReason reason);

// "line 4, Frequency "12.5": outside the band of this radio - refused"
std::string csvNoteText(const CsvNote& note, const Messenger& messages);

// Added, changed, left and refused counts, then one line per note.
std::string importPlanText(const ImportPlan& plan, const Messenger& messages);

// The summary shown once after a paste: the rows pasted, then what the
// rules changed, the channels kept, rows past the group and what the rules said.
std::string pasteSummaryText(const PasteReport& report, const std::string& groupLabel, const Messenger& messages);

// The channels a delete kept, with their numbers.
std::string deleteKeptText(const DeleteReport& report, const Messenger& messages);

}  // namespace tovel
