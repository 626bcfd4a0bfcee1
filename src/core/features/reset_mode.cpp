/*
 * Reads and writes the reset group and channel of each ResetMode in modeGroupChannel, which holds
 * one pair per mode: index 2 × mode is the group and 2 × mode + 1 the channel, so E uses 0 and 1,
 * Normal 2 and 3, Extended 4 and 5. chooseResetGroup and chooseResetChannel check each value
 * against GroupSize before writing, and ReShowInit replays a group choice per mode so the stored
 * pair matches what the lists offer.
 */
#include "features/reset_mode.h"

#include <algorithm>

#include "channels/group_settings.h"
#include "document/channel_plan.h"

namespace tovel {
namespace {

// Extended mode offers every group from here up to kValidFlagGroups - 1, whether or not it is
// valid.
constexpr int kFirstExtendedGroup = 8;

int16_t& groupField(DocumentRecord& record, ResetMode mode) {
    return record.optFeatures.modeGroupChannel[2 * static_cast<int>(mode)];
}
int16_t& ChannelField(DocumentRecord& record, ResetMode mode) {
    return record.optFeatures.modeGroupChannel[2 * static_cast<int>(mode) + 1];
}

// The stored channel when the group has that position, else 1.
int16_t channelInGroup(int channel, int group) {
    // A group of size 10 keeps stored channel 7, but stored channel 12 becomes 1.
    return static_cast<int16_t>(channel >= 1 && channel <= GroupSize(group) ? channel : 1);
}

}  // namespace

std::string resetGroupLabel(const DocumentRecord& record, int group) {
    if (group >= 0 && group < kNamedGroups) return record.groupNames[group].trimmed();
    if (group == kVfoGroup) return "VFO";
    if (group == kMemoryGroup) return "MEM";
    return {};
}

std::vector<int> resetModeGroups(const DocumentRecord& record, ResetMode mode) {
    std::vector<int> groups;
    if (mode == ResetMode::Extended) {
        for (int g = kFirstExtendedGroup; g < kValidFlagGroups; ++g) groups.push_back(g);
        return groups;
    }
    for (int g = 0; g < kValidFlagGroups; ++g)
        if (isGroupValid(record, g)) groups.push_back(g);
    return groups;
}

int resetGroup(const DocumentRecord& record, ResetMode mode) {
    return record.optFeatures.modeGroupChannel[2 * static_cast<int>(mode)];
}

int resetChannel(const DocumentRecord& record, ResetMode mode) {
    return record.optFeatures.modeGroupChannel[2 * static_cast<int>(mode) + 1];
}

void chooseResetGroup(DocumentRecord& record, ResetMode mode, int group) {
    // An out-of-range group number leaves both fields unchanged.
    if (group < 0 || group >= kGroupCount) return;
    groupField(record, mode) = static_cast<int16_t>(group);
    // The stored channel is checked again against the new group's size.
    ChannelField(record, mode) = channelInGroup(ChannelField(record, mode), group);
}

void chooseResetChannel(DocumentRecord& record, ResetMode mode, int channel) {
    const int group = groupField(record, mode);
    const bool inGroup = channel >= 1 && channel <= GroupSize(group);
    // Unlike chooseResetGroup, a channel outside the group is stored as 0, not 1.
    ChannelField(record, mode) = static_cast<int16_t>(inGroup ? channel : 0);
}

void ReShowInit(DocumentRecord& record) {
    for (ResetMode mode : kResetModes) {
        const std::vector<int> offered = resetModeGroups(record, mode);
        const int stored = groupField(record, mode);
        int group = 0;
        // With stored group 3 and an offered list {1, 5}, group 1 is stored; an empty list stores
        // group 0. chooseResetGroup then checks the channel again.
        if (std::find(offered.begin(), offered.end(), stored) != offered.end()) group = stored;
        else if (!offered.empty()) group = offered.front();
        chooseResetGroup(record, mode, group);
    }
}

}  // namespace tovel
