#include "channels/channel_store.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/text.h"
#include "channels/channel_rules.h"
#include "freq/tones.h"

namespace tovel {
namespace {

using Field = int16_t ChannelRecord::*;

// Fields that take the value as it stands, by id. Ids 1, 2, 4, 5 and 8 have
// rules of their own; ids 3, 6, 20, 32..36, 45 and 54 store nothing.
std::optional<Field> PlainField(int id) {
    switch (id) {
        case 7: return &ChannelRecord::scanSkip;
        case 9: return &ChannelRecord::channelSpacing;
        case 10: return &ChannelRecord::pttId;
        case 11: return &ChannelRecord::busyLockout;
        case 12: return &ChannelRecord::reverseTalkaroundMode;
        case 13: return &ChannelRecord::pttIdBeginCode;
        case 14: return &ChannelRecord::scramble;
        case 15: return &ChannelRecord::txInhibit;
        case 16: return &ChannelRecord::talkaround;
        case 17: return &ChannelRecord::reverse;
        case 18: return &ChannelRecord::whisper;
        case 19: return &ChannelRecord::compander;
        case 21: return &ChannelRecord::signallingLogic;
        case 22: return &ChannelRecord::pttIdEndCode;
        case 23: return &ChannelRecord::rogerBeepEntry;
        case 24: return &ChannelRecord::squelchMode;
        case 25: return &ChannelRecord::modulation;
        case 26: return &ChannelRecord::amPowerLevel;
        case 27: return &ChannelRecord::fmPowerLevel;
        case 28: return &ChannelRecord::pttIdCallCode;
        case 29: return &ChannelRecord::repeaterOffset;
        case 30: return &ChannelRecord::tsqMode;
        case 31: return &ChannelRecord::highFmPower;
        case 37: return &ChannelRecord::rxExpand;
        case 38: return &ChannelRecord::txCompress;
        case 39: return &ChannelRecord::nbAnl;
        case 40: return &ChannelRecord::attenuator;
        case 41: return &ChannelRecord::hiCut;
        case 42: return &ChannelRecord::amFmLock;
        case 43: return &ChannelRecord::amPowerLock;
        case 44: return &ChannelRecord::fmPowerLock;
        case 46: return &ChannelRecord::highFmPowerLock;
        case 47: return &ChannelRecord::amPower4wAllowed;
        case 48: return &ChannelRecord::amPower15wAllowed;
        case 49: return &ChannelRecord::fmPower4wAllowed;
        case 50: return &ChannelRecord::fmPower15wAllowed;
        case 51: return &ChannelRecord::fmPower55wAllowed;
        case 52: return &ChannelRecord::repeaterEnable;
        case 53: return &ChannelRecord::rogerBeepLock;
        default: return std::nullopt;
    }
}

// A value as a 16-bit number (fractions cut), or nothing when it is not a
// number or does not fit.
std::optional<int16_t> Int16Of(std::string_view value) {
    const auto number = ParseNumber(value);
    if (!number) return std::nullopt;
    const double whole = std::trunc(*number);
    if (whole < INT16_MIN || whole > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(whole);
}

std::optional<int16_t> ToneOf(std::string_view value) {
    const auto tone = Int16Of(value);
    if (!tone || *tone < 0 || *tone >= kToneCount) return std::nullopt;
    return tone;
}

}  // namespace

void ChannelStore::SetChannelValue(int group, int k, int id, std::string value) {
    if (k < 1 || k > GroupSize(group)) return;  // no such position: no channel number
    const BandLimits& band = session_.band;
    const bool typedFrequency = id == field::kRxFrequency || (id == field::kTransmit && !useOffset_);
    if (!value.empty() && typedFrequency) {
        auto checked = CheckInputFre(value, currentGroup(), band);
        ShowFreqNotes(messages_, checked.notes);
        value = std::move(checked.value);
    }

    const int number = GroupBase(group) + k;
    Document& doc = document();
    if (const auto position = FindChannel(doc, number)) {
        ChannelRecord& channel = doc.slots[*position];
        if (id == field::kRxFrequency && value.empty()) {
            // The last channel of a document is never deleted this way.
            if (ChannelsInUse(doc) > 1) DeleteChannelAt(doc, *position);
        } else if (id == field::kRxFrequency && value == ShownText(messages_, StoreToFreText(channel.rxFrequency.raw(), band))) {
            // unchanged
        } else if (id == field::kTransmit &&
                   value == ShownText(messages_, EditTxText(channel.rxFrequency.raw(), channel.offsetFrequency.raw(),
                                             channel.shiftDirection, useOffset_, band))) {
            // unchanged
        } else {
            SetChannelField(channel, id, value);
        }
        if (id == field::kRxFrequency) CheckEmergencyChannels(group);
    } else if (id == field::kRxFrequency && !value.empty()) {
        // A receive frequency typed into an empty position creates the channel;
        // every other value for a missing channel is dropped.
        NewChannel(doc, number, value, band);
        CheckEmergencyChannels(group);
    }

    if (views_.reShowGrid) views_.reShowGrid(number);
    if (views_.setGridEditData) views_.setGridEditData(true);
}

void ChannelStore::SetChannelField(ChannelRecord& channel, int id, std::string_view value) {
    const BandLimits& band = session_.band;
    switch (id) {
        case field::kRxFrequency:
            // Channels 1..120 hold the fixed country plans: their receive frequency stays.
            if (channel.channelNumber > kLastFixedPlanChannel) channel.rxFrequency = FreTextToStore(value, band);
            return;
        case field::kTransmit: {
            const StoredShift shift = TextToOffSet(channel.rxFrequency.raw(), value, useOffset_,
                                                   channel.offsetFrequency.raw(), channel.shiftDirection, band);
            ShowFreqNotes(messages_, shift.notes);
            channel.offsetFrequency = shift.offset;
            channel.shiftDirection = shift.direction;
            ShowFreqNotes(messages_, ClassifySteps(channel, band));
            return;
        }
        case field::kRxTone: {
            const auto tone = ToneOf(value);
            if (!tone) return;
            const int16_t oldRxTone = channel.rxTone;
            channel.rxTone = *tone;
            // Busy lockout on tone needs a decode tone.
            if (channel.rxTone == 0 && channel.busyLockout == 2) channel.busyLockout = 1;
            // The first tone of a channel without tones goes to both sides.
            if (oldRxTone == 0 && channel.txTone == 0) channel.txTone = *tone;
            return;
        }
        case field::kTxTone: {
            const auto tone = ToneOf(value);
            if (!tone) return;
            const int16_t oldTxTone = channel.txTone;
            channel.txTone = *tone;
            if (oldTxTone == 0 && channel.rxTone == 0) channel.rxTone = *tone;
            return;
        }
        case field::kOptionalSignalling: {
            const auto number = Int16Of(value);
            if (!number) return;
            channel.optionalSignalling = *number;
            if (channel.rxTone == 0 && channel.busyLockout > 1) channel.busyLockout = 1;
            return;
        }
        default: {
            const auto member = PlainField(id);
            const auto number = Int16Of(value);
            if (member && number) channel.*(*member) = *number;
            return;
        }
    }
}

void ChannelStore::CheckEmergencyChannels() { CheckEmergencyChannels(currentGroup()); }

void ChannelStore::CheckEmergencyChannels(int group) {
    if (group >= 0 && group < kNamedGroups) {
        Document& doc = document();
        for (int16_t& position : doc.record.optFeatures.emergencyChannels[group]) {
            const bool exists = position >= 1 && position <= GroupSize(group) &&
                                FindChannel(doc, GroupBase(group) + position).has_value();
            if (!exists) position = 0;
        }
    }
    if (views_.reshowByCh) views_.reshowByCh();
}

void ChannelStore::RepairRogerBeepEntries() {
    Document& doc = document();
    const int first = FirstRogerBeepEntry(doc.record);
    auto repair = [&](ChannelRecord& channel) {
        if (!RogerBeepEntryValid(doc.record, channel.rogerBeepEntry))
            channel.rogerBeepEntry = static_cast<int16_t>(first);
    };
    const int used = ChannelsInUse(doc);
    for (int i = 0; i < used; ++i) repair(doc.slots[i]);
    repair(doc.record.optFeatures.commonChannel);
    if (views_.showRB) views_.showRB();
    if (views_.showRBOpt) views_.showRBOpt();
}

}  // namespace tovel
