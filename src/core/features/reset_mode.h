#pragma once
// The channel the radio takes after a reset: a group and a channel in it, one
// pair for each of the three operating modes (E mode, normal mode, extended
// mode) in modeGroupChannel. E mode and normal mode choose among the groups
// in use (0..13), extended mode among groups 8..13. Groups are told apart by
// number, so two groups with the same name stay two choices.
#include <string>
#include <vector>

#include "document/records.h"

namespace tovel {

enum class ResetMode { E = 0, Normal = 1, Extended = 2 };
inline constexpr ResetMode kResetModes[] = {ResetMode::E, ResetMode::Normal, ResetMode::Extended};

// The group's label in the lists: the trimmed name of groups 0..12, "VFO"
// for group 13, "MEM" for group 14 (empty for other numbers).
std::string resetGroupLabel(const DocumentRecord& record, int group);

// The groups a mode's group list offers, in group order.
std::vector<int> resetModeGroups(const DocumentRecord& record, ResetMode mode);

// The stored pair of a mode.
int resetGroup(const DocumentRecord& record, ResetMode mode);
int resetChannel(const DocumentRecord& record, ResetMode mode);

// Stores a chosen group; the stored channel stays when the group has that
// position, otherwise it becomes 1.
void chooseResetGroup(DocumentRecord& record, ResetMode mode, int group);
// Stores a chosen channel position; 0 when it is not a position 1..size of the group.
void chooseResetChannel(DocumentRecord& record, ResetMode mode, int channel);

// What the window shows, stored back: a group that its list does not offer
// becomes the list's first group (group 0 when the list is empty), and a
// channel beyond the size of its group becomes 1. Runs for all three modes
// when the window opens and whenever the groups in use or their names change.
void ReShowInit(DocumentRecord& record);

}  // namespace tovel
