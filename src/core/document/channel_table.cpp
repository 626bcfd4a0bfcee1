/*
 * Works on the document's flat channel table. Slots 0..channelCount-1 hold records in stored
 * order, and every lookup scans them for a channel number instead of indexing by number.
 * NewChannel appends at the end and DeleteChannelAt closes the gap, so the remaining records keep
 * their order. Both update record.channelCount, which the other functions read only through
 * channelsInUse. The roger-beep helpers read the record's pattern table to decide which entries a
 * channel may point to.
 */
#include "document/channel_table.h"

#include <algorithm>

namespace tovel {

std::string GroupLabel(const DocumentRecord& record, int group) {
    // An out-of-range group is folded to 0 before it indexes groupNames, so a bad number gives
    // group 0's label.
    if (group < 0 || group >= kGroupCount) group = 0;
    std::string label = std::to_string(group) + " -- ";
    if (group == kVfoGroup) return label + "VFO";
    if (group == kMemoryGroup) return label + "MEM";
    return label + record.groupNames[group].trimmed();
}

int channelsInUse(const Document& document) {
    // channelCount is a signed 16-bit record field; clamping makes a negative or oversized count
    // read as 0 or 529, so every scan stays within 0..529.
    return std::clamp<int>(document.record.channelCount, 0, kMaxChannels);
}

std::optional<int> FindChannel(const Document& document, int channelNumber) {
    const int used = channelsInUse(document);
    // Linear scan where the first slot with a matching number wins; NewChannel's duplicate check
    // is what keeps that first match the only one.
    for (int i = 0; i < used; ++i)
        if (document.slots[i].channelNumber == channelNumber) return i;
    return std::nullopt;
}

bool ChannelPresent(const Document& document, int channelNumber) {
    const auto position = FindChannel(document, channelNumber);
    if (!position) return false;
    const ChannelRecord& channel = document.slots[*position];
    // Both tests are needed: a record can exist in the table while holding the no-receive text or
    // the empty mark.
    return !isNoReceiveText(channel.rxFrequency.trimmed()) && channel.isEmpty == 0;
}

ChannelRecord freshChannel(int channelNumber) {
    ChannelRecord channel;  // every numeric field 0
    channel.channelNumber = static_cast<int16_t>(channelNumber);
    channel.isEmpty = 0;
    channel.rogerBeepEntry = 1;
    channel.offsetFrequency.bytes.fill('\0');
    return channel;
}

bool NewChannel(Document& document, int channelNumber, std::string_view rxDisplayText,
                const BandLimits& band) {
    if (channelNumber < 1 || channelNumber > kMaxChannels) return false;
    const int used = channelsInUse(document);
    // Refusing an existing number keeps channel numbers unique, which FindChannel and
    // DeleteChannelNumber rely on.
    if (used >= kMaxChannels || FindChannel(document, channelNumber)) return false;
    ChannelRecord channel = freshChannel(channelNumber);
    channel.rxFrequency = FreTextToStore(rxDisplayText, band);
    document.slots[used] = channel;
    document.record.channelCount = static_cast<int16_t>(used + 1);
    return true;
}

bool DeleteChannelAt(Document& document, int position) {
    const int used = channelsInUse(document);
    if (position < 0 || position >= used) return false;
    // Slots position+1..used-1 move down by one; the old last slot lies beyond the new count and
    // is no longer read.
    std::move(document.slots.begin() + position + 1, document.slots.begin() + used,
              document.slots.begin() + position);
    document.record.channelCount = static_cast<int16_t>(used - 1);
    return true;
}

bool DeleteChannelNumber(Document& document, int channelNumber) {
    const auto position = FindChannel(document, channelNumber);
    return position && DeleteChannelAt(document, *position);
}

std::vector<int> ChannelsInGroup(const Document& document, int group) {
    const int base = GroupBase(group);
    const int size = GroupSize(group);
    std::vector<int> positions;
    const int used = channelsInUse(document);
    for (int i = 0; i < used; ++i) {
        // k is the position inside the group, not the slot: for group 2 (base 80, size 40),
        // channel 95 gives 15, and channel 125 gives 45 and is dropped.
        const int k = document.slots[i].channelNumber - base;
        if (k > 0 && k <= size) positions.push_back(k);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool RogerBeepEntryValid(const DocumentRecord& record, int entry) {
    if (entry < 1 || entry > kRogerBeepPatterns) return false;
    const RogerBeepPattern& pattern = record.rogerBeepPatterns[entry - 1];
    // A repeat count of 0 or less marks the pattern off; otherwise at least one step needs a
    // positive duration.
    if (pattern.repeatCount <= 0) return false;
    return std::any_of(pattern.steps.begin(), pattern.steps.end(),
                       [](const RogerBeepStep& step) { return step.duration > 0; });
}

int FirstRogerBeepEntry(const DocumentRecord& record) {
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry)
        if (RogerBeepEntryValid(record, entry)) return entry;
    // 0 is never a valid entry number, so it tells callers that no pattern is usable.
    return 0;
}

}  // namespace tovel
