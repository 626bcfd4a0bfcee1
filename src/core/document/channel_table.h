#pragma once
// The channels of a document: numbering by group, lookup, creation and
// deletion in the document's channel table, and the roger-beep entries a
// channel may refer to. The table keeps its own order (files and the radio
// image rely on it); a channel is found by its number, never by its slot.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/channel_plan.h"
#include "document/records.h"
#include "freq/frequency.h"

namespace tovel {

// "5 -- NAME", "13 -- VFO", "14 -- MEM"; a group outside 0..14 reads as group 0.
std::string GroupLabel(const DocumentRecord& record, int group);

// Number of table slots in use, kept within 0..529 whatever the record says.
int channelsInUse(const Document& document);

// Table position of a channel, or nothing when it does not exist.
std::optional<int> FindChannel(const Document& document, int channelNumber);

// The channel exists, has a receive frequency and is not marked empty.
bool ChannelPresent(const Document& document, int channelNumber);

// The record of a new channel `channelNumber` before its receive frequency is
// set: isEmpty 0, roger-beep entry 1, an offset of seven NULs, the receive
// text blank and every other number 0.
ChannelRecord freshChannel(int channelNumber);

// Appends channel `channelNumber` at slot channelCount with the defaults of a new
// channel and the receive frequency of rxDisplayText. Refuses (false) a number
// outside 1..529, a number that exists already, or a full table.
bool NewChannel(Document& document, int channelNumber, std::string_view rxDisplayText,
                const BandLimits& band);

// Removes a record; later records move up one slot. False when there is none.
bool DeleteChannelAt(Document& document, int position);
bool DeleteChannelNumber(Document& document, int channelNumber);

// Positions k (1..GroupSize) of the existing channels of a group, ascending.
std::vector<int> ChannelsInGroup(const Document& document, int group);

// A roger-beep entry 1..8 is usable when it repeats at least once and has a step.
bool RogerBeepEntryValid(const DocumentRecord& record, int entry);
// The lowest usable entry, 0 when none is.
int FirstRogerBeepEntry(const DocumentRecord& record);

}  // namespace tovel
