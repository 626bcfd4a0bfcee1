#pragma once
// The radio's channel plan, declared once: 529 channel numbers in 15 groups.
//
//   group 0..12   channels    1..520, 40 each, with a 6-character name,
//                 a valid flag and two emergency channels
//   group 13      channel     521, the VFO (valid flag, no name)
//   group 14      channels  522..529, the MEM group (no name, no valid flag)
//
// Channels 1..520 carry a presence bit in the radio; 1..120 hold the fixed
// country plans. Records, files, the memory image and the windows take their
// numbers from here.

namespace tovel {

inline constexpr int kFirstChannel = 1;
inline constexpr int kMaxChannels = 529;           // the last channel number, and the table's size
inline constexpr int kGroupCount = 15;             // groups 0..14
inline constexpr int kNamedGroups = 13;            // groups 0..12 carry names and emergency channels
inline constexpr int kChannelsPerNamedGroup = 40;
inline constexpr int kLastGroupedChannel = kNamedGroups * kChannelsPerNamedGroup;  // 520, with presence bits
inline constexpr int kVfoGroup = 13;
inline constexpr int kVfoChannel = kLastGroupedChannel + 1;                      // 521
inline constexpr int kMemoryGroup = 14;
inline constexpr int kMemoryChannels = 8;                                        // 522..529
inline constexpr int kValidFlagGroups = 14;        // groups 0..13 carry a valid flag
inline constexpr int kGroupNameLength = 6;
inline constexpr int kLastFixedPlanChannel = 120;  // channels 1..120 hold the fixed country plans

// Channel number = GroupBase(group) + k, k = 1..GroupSize(group). Any group
// number outside 0..14 counts as base 0, size 40.
constexpr int GroupBase(int group) {
    if (group >= 0 && group < kNamedGroups) return kChannelsPerNamedGroup * group;
    if (group == kVfoGroup) return kLastGroupedChannel;
    if (group == kMemoryGroup) return kVfoChannel;
    return 0;
}
constexpr int GroupSize(int group) {
    if (group == kVfoGroup) return 1;
    if (group == kMemoryGroup) return kMemoryChannels;
    return kChannelsPerNamedGroup;
}

// The group a channel number belongs to (0 for numbers outside 1..529).
constexpr int GroupOfChannel(int number) {
    if (number >= kFirstChannel && number <= kLastGroupedChannel) return (number - 1) / kChannelsPerNamedGroup;
    if (number == kVfoChannel) return kVfoGroup;
    if (number > kVfoChannel && number <= kMaxChannels) return kMemoryGroup;
    return 0;
}

static_assert(kVfoGroup == kNamedGroups && kMemoryGroup == kVfoGroup + 1 && kGroupCount == kMemoryGroup + 1);
static_assert(kValidFlagGroups == kVfoGroup + 1);
static_assert(kLastGroupedChannel == 520 && kVfoChannel == 521);
static_assert(GroupBase(kMemoryGroup) + GroupSize(kMemoryGroup) == kMaxChannels);
static_assert(GroupBase(kVfoGroup) + GroupSize(kVfoGroup) == GroupBase(kMemoryGroup));

}  // namespace tovel
