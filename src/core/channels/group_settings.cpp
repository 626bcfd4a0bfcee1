/*
 * Reads and changes the group-wide fields of a document record: group names, the shown group,
 * valid flags and emergency channels with their modes. Each setter checks the group, and for
 * emergency settings the index `which`, and changes nothing when they are out of range.
 * setGroupValid keeps at least one group in use and moves E mode's group off a group that goes out
 * of use. storeGroupName makes a name unique before it cuts it to the stored length.
 */
#include "channels/group_settings.h"

#include "base/text.h"
#include "document/channel_table.h"

namespace tovel {
namespace {

bool namedGroup(int group) { return group >= 0 && group < kNamedGroups; }

// The name of another group equal to the candidate, compared with case.
bool nameTaken(const DocumentRecord& record, const std::string& candidate, int group) {
    for (int other = 0; other < kNamedGroups; ++other)
        if (other != group && record.groupNames[other].trimmed() == candidate) return true;
    return false;
}

}  // namespace

std::optional<char> groupNameChar(char32_t typed) {
    // Only ASCII letters pass; a lower-case letter is shifted by the distance from 'a' to 'A'.
    if (typed >= U'a' && typed <= U'z') return static_cast<char>(typed - U'a' + U'A');
    if (typed >= U'A' && typed <= U'Z') return static_cast<char>(typed);
    return std::nullopt;
}

bool groupNameEditable(int group) { return group >= 3 && group < kNamedGroups; }

std::string MakeUniqueGroupName(const DocumentRecord& record, std::string_view name, int group) {
    std::string candidate = TrimFixStr(name);
    // Every change gives a name not tried before, and only twelve other names
    // exist, so this ends long before the bound; the bound only guards the loop.
    for (int changes = 0; changes < 64 && nameTaken(record, candidate, group); ++changes) {
        if (candidate.size() >= 2) {
            const unsigned char last = static_cast<unsigned char>(candidate.back());
            // Only a character whose next code is above 'Z' wraps to 'A': "AZ" becomes "AA", but
            // "A9" becomes "A:".
            candidate.back() = last + 1 > 'Z' ? 'A' : static_cast<char>(last + 1);
        } else {
            candidate += 'A';
        }
    }
    return candidate;
}

std::string storeGroupName(DocumentRecord& record, int group, std::string_view typed) {
    if (!namedGroup(group)) return std::string(typed);
    std::string name = MakeUniqueGroupName(record, typed, group);
    if (name.size() > std::size_t{kGroupNameLength}) name.resize(kGroupNameLength);
    record.groupNames[group] = name;
    // The name is read back from the record, so the box shows it as stored, after the cut to
    // kGroupNameLength.
    return record.groupNames[group].trimmed();
}

void setCurrentGroup(DocumentRecord& record, int group) {
    // Groups 0 to kMemoryGroup are accepted; any other number leaves the shown group as it was.
    if (group >= 0 && group <= kMemoryGroup) record.optFeatures.currentGroup = static_cast<int16_t>(group);
}

bool isGroupValid(const DocumentRecord& record, int group) {
    return group >= 0 && group < kValidFlagGroups && record.groupValid[group] != 0;
}

int firstValidGroup(const DocumentRecord& record) {
    for (int group = 0; group < kValidFlagGroups; ++group)
        if (record.groupValid[group] != 0) return group;
    // A document with no group in use also gives 0, the same as one whose group 0 is in use.
    return 0;
}

bool setGroupValid(DocumentRecord& record, int group, bool valid) {
    if (group < 0 || group >= kValidFlagGroups) return false;
    // Only clearing a group now in use needs the check; setting a flag, or clearing one already
    // clear, always succeeds.
    if (!valid && isGroupValid(record, group)) {
        bool otherInUse = false;
        for (int other = 0; other < kValidFlagGroups; ++other)
            if (other != group && record.groupValid[other] != 0) otherInUse = true;
        if (!otherInUse) return false;  // one group always stays in use
    }
    record.groupValid[group] = valid ? 1 : 0;
    auto& eModeGroup = record.optFeatures.modeGroupChannel[0];
    // The last-group check above leaves at least one group in use, so E mode always moves to a
    // group still in use.
    if (!valid && eModeGroup == group) eModeGroup = static_cast<int16_t>(firstValidGroup(record));
    return true;
}

void setEmergencyChannel(DocumentRecord& record, int group, int which, int position) {
    if (!namedGroup(group) || which < 0 || which > 1) return;
    record.optFeatures.emergencyChannels[group][which] = static_cast<int16_t>(position);
}

void setEmergencyMode(DocumentRecord& record, int group, int which, int mode) {
    if (!namedGroup(group) || which < 0 || which > 1) return;
    record.optFeatures.emergencyModes[group][which] = static_cast<int16_t>(mode);
}

}  // namespace tovel
