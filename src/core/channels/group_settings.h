#pragma once
// Group-wide settings edited above the channel table: the name of a group,
// whether it is in use, and its two emergency channels with their modulation.
// Groups 0..12 carry names and emergency channels, groups 0..13 a valid flag;
// group 14 has none of them.
#include <optional>
#include <string>
#include <string_view>

#include "document/records.h"

namespace tovel {

// A character typed into the group-name box: letters are taken upper-cased,
// every other printable character is refused (nothing).
std::optional<char> groupNameChar(char32_t typed);

// Only groups 3..12 let the user rename them; 0..2 hold the fixed country plans.
bool groupNameEditable(int group);

// name (read with TrimFixStr) changed until no other group 0..12 than `group`
// carries it: on a clash the last character of a name of two or more
// characters moves one code up ("PL" -> "PM", after "Z" comes "A"), a shorter
// name gets "A" appended ("E" -> "EA", "" -> "A"); then the search starts again.
std::string MakeUniqueGroupName(const DocumentRecord& record, std::string_view name, int group);

// Stores a typed name for group 0..12, made unique first; returns the stored
// name, trimmed, as the box should show it. Other groups store nothing and
// give back the name as typed.
std::string storeGroupName(DocumentRecord& record, int group, std::string_view typed);

// The group the channel grid shows (0..14); other numbers are not stored.
void setCurrentGroup(DocumentRecord& record, int group);

bool isGroupValid(const DocumentRecord& record, int group);
// The lowest group 0..13 in use, 0 when none is.
int firstValidGroup(const DocumentRecord& record);

// Sets the valid flag of group 0..13. Clearing the flag of the last group in
// use is refused (false; nothing changes). When the group that E mode resets
// to goes out of use, E mode takes the first group still in use.
bool setGroupValid(DocumentRecord& record, int group, bool valid);

// Emergency channel `which` (0 or 1) of group 0..12: a position in the group,
// 0 for none. The modulation of emergency channel `which`: 0 AM, 1 FM.
void setEmergencyChannel(DocumentRecord& record, int group, int which, int position);
void setEmergencyMode(DocumentRecord& record, int group, int which, int mode);

}  // namespace tovel
