/*
 * ChannelStore applies grid and editor edits by field id to the working document, each as a named
 * undo step. SetChannelValue names the step with changeLabel and runs changeChannelValue inside
 * session_.recordChange. changeChannelValue checks typed frequencies, then deletes, creates or
 * changes the channel, with SetChannelField writing each field kind and applying the tone and
 * busy-lockout rules. Redraws and emergency-picker refreshes go to the views at once, or are
 * collected while batching_ is set. Emergency positions and roger-beep entries are reset when what
 * they name no longer exists.
 */
#include "channels/channel_store.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "base/text.h"
#include "base/text_ids.h"
#include "channels/channel_rules.h"
#include "document/document_diff.h"
#include "freq/tones.h"

namespace tovel {
namespace {

// A value as a 16-bit number (fractions cut), or nothing when it is not a
// number or does not fit.
std::optional<int16_t> int16Of(std::string_view value) {
    const auto number = parseNumber(value);
    if (!number) return std::nullopt;
    // The fraction is cut toward zero: 3.9 gives 3 and -2.5 gives -2, while 40000 does not fit and
    // gives nothing.
    const double whole = std::trunc(*number);
    if (whole < INT16_MIN || whole > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(whole);
}

std::optional<int16_t> toneOf(std::string_view value) {
    const auto tone = int16Of(value);
    // A tone is an index 0..kToneCount-1, where 0 means no tone.
    if (!tone || *tone < 0 || *tone >= kToneCount) return std::nullopt;
    return tone;
}

// The name of the value a field id changes, as an undo step names it.
std::string fieldValueName(int id) {
    const ChannelField* entry = findChannelField(id);
    if (!entry) return "channel value";
    if (entry->kind == FieldKind::RxFrequency) return channelValueName("rxFrequency");
    if (entry->kind == FieldKind::Transmit) return channelValueName("offsetFrequency");
    if (!entry->member) return "channel value";
    // The record's layout is walked on a probe, and the name of the int16 field whose address
    // matches the entry's member pointer is taken.
    const ChannelRecord probe;
    std::string name;
    auto find = [&](std::size_t, const char* fieldName, const auto& member) {
        // Only int16_t members can match the member pointer; fields of other types are skipped at
        // compile time.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, int16_t>)
            if (&member == &(probe.*(entry->member))) name = fieldName;
    };
    ChannelRecord::layout(probe, find);
    return channelValueName(name);
}

}  // namespace

StepName ChannelStore::changeLabel(int group, int k, int id, const std::string& value) const {
    // The channel number is the group's base plus the position k.
    const int number = GroupBase(group) + k;
    const std::string channel = "channel " + std::to_string(number);
    auto named = [number](std::string english) { return StepName{std::move(english), text_id::kStepChannel, number}; };
    if (id == field::kRxFrequency) {
        const bool exists = FindChannel(session_.working, number).has_value();
        // The label names the effect: an empty receive value on an existing channel deletes it,
        // and a receive value on a missing channel creates one.
        if (value.empty() && exists) return named("delete " + channel);
        if (!exists) return named("new " + channel);
    }
    return named(fieldValueName(id) + " of " + channel);
}

void ChannelStore::SetChannelValue(int group, int k, int id, std::string value) {
    // Positions run from 1 to the group's size.
    if (k < 1 || k > GroupSize(group)) return;  // no such position: no channel number
    StepName label = changeLabel(group, k, id, value);
    // The label is built first, because the lambda moves the value away.
    session_.recordChange(std::move(label), [&] { changeChannelValue(group, k, id, std::move(value)); });
}

void ChannelStore::changeChannelValue(int group, int k, int id, std::string value) {
    const BandLimits& band = session_.band;
    // A receive value is always a typed frequency; a transmit value is one only when it is not
    // typed as an offset.
    const bool typedFrequency = id == field::kRxFrequency || (id == field::kTransmit && !useOffset_);
    if (!value.empty() && typedFrequency) {
        // The checked text replaces what was typed, and a value moved into the band is reported
        // with what was typed.
        auto checked = CheckInputFre(value, currentGroup(), band);
        if (checked.notes.outOfBand > 0) showClampedFrequency(*messages_, value, band);
        value = std::move(checked.value);
    }

    const int number = GroupBase(group) + k;
    Document& doc = document();
    if (const auto position = FindChannel(doc, number)) {
        ChannelRecord& channel = doc.slots[*position];
        if (id == field::kRxFrequency && value.empty()) {
            // The last channel of a document is never deleted this way.
            if (channelsInUse(doc) > 1) DeleteChannelAt(doc, *position);
        } else if (id == field::kRxFrequency && value == shownText(*messages_, StoreToFreText(channel.rxFrequency.raw(), band))) {
            // unchanged
        } else if (id == field::kTransmit &&
                   value == shownText(*messages_, EditTxText(channel.rxFrequency.raw(), channel.offsetFrequency.raw(),
                                             channel.shiftDirection, useOffset_, band))) {
            // unchanged
        } else {
            SetChannelField(channel, id, value);
        }
        // Any receive edit may have deleted a channel, so the group's emergency positions are
        // checked again.
        if (id == field::kRxFrequency) CheckEmergencyChannels(group);
    } else if (id == field::kRxFrequency && !value.empty()) {
        // A receive frequency typed into an empty position creates the channel;
        // every other value for a missing channel is dropped.
        NewChannel(doc, number, value, band);
        CheckEmergencyChannels(group);
    }

    // The channel is redrawn even when nothing changed.
    redraw(number);
}

void ChannelStore::redraw(int channelNumber) {
    // While batching, channel numbers collect in a set, so each channel is redrawn once later.
    if (batching_) {
        redrawLater_.insert(channelNumber);
        return;
    }
    views_.reShowGrid(channelNumber);
    views_.setGridEditData(true);
}

void ChannelStore::emergencyPickersChanged() {
    // While batching, the refresh is only flagged for later.
    if (batching_) emergencyLater_ = true;
    else views_.reshowByCh();
}

void ChannelStore::SetChannelField(ChannelRecord& channel, int id, std::string_view value) {
    const ChannelField* entry = findChannelField(id);
    if (!entry) return;
    const BandLimits& band = session_.band;
    switch (entry->kind) {
        case FieldKind::RxFrequency:
            // Channels 1..120 hold the fixed country plans: their receive frequency stays.
            if (channel.channelNumber > kLastFixedPlanChannel) channel.rxFrequency = FreTextToStore(value, band);
            return;
        case FieldKind::Transmit: {
            const StoredShift shift = TextToOffSet(channel.rxFrequency.raw(), value, useOffset_,
                                                   channel.offsetFrequency.raw(), channel.shiftDirection, band);
            showFreqNotes(*messages_, shift.notes);
            channel.offsetFrequency = shift.offset;
            channel.shiftDirection = shift.direction;
            // The receive frequency changes only when the user changes it.
            showFreqNotes(*messages_, ClassifySteps(channel, band, receiveFrequencyStays(channel, band)));
            return;
        }
        case FieldKind::Tone: {
            const auto tone = toneOf(value);
            // A value that is not a valid tone index leaves both tones as they are.
            if (!tone) return;
            int16_t& own = channel.*(entry->member);
            int16_t& other = id == field::kRxTone ? channel.txTone : channel.rxTone;
            const int16_t old = own;
            own = *tone;
            // Busy lockout on tone needs a decode tone.
            if (id == field::kRxTone && channel.rxTone == 0 && channel.busyLockout == 2) channel.busyLockout = 1;
            // The first tone of a channel without tones goes to both sides.
            if (old == 0 && other == 0) other = *tone;
            return;
        }
        case FieldKind::Number:
        case FieldKind::CheckBox: {
            const auto number = int16Of(value);
            if (!number) return;
            channel.*(entry->member) = *number;
            // A change of optional signalling also turns a busy lockout above 1 into carrier when
            // there is no decode tone.
            if (id == field::kOptionalSignalling && channel.rxTone == 0 && channel.busyLockout > 1)
                channel.busyLockout = 1;
            return;
        }
        case FieldKind::Nothing: return;
    }
}

void ChannelStore::CheckEmergencyChannels() { CheckEmergencyChannels(currentGroup()); }

void ChannelStore::CheckEmergencyChannels(int group) {
    // Only groups below kNamedGroups have emergency positions, but the pickers are refreshed for
    // any group.
    if (group >= 0 && group < kNamedGroups) {
        Document& doc = document();
        for (int16_t& position : doc.record.optFeatures.emergencyChannels[group]) {
            // A position is cleared to 0 (none) when it lies outside the group or names no
            // channel.
            const bool exists = position >= 1 && position <= GroupSize(group) &&
                                FindChannel(doc, GroupBase(group) + position).has_value();
            if (!exists) position = 0;
        }
    }
    emergencyPickersChanged();
}

void ChannelStore::RepairRogerBeepEntries() {
    Document& doc = document();
    // Any invalid entry is replaced by the first valid one.
    const int first = FirstRogerBeepEntry(doc.record);
    auto repair = [&](ChannelRecord& channel) {
        if (!RogerBeepEntryValid(doc.record, channel.rogerBeepEntry))
            channel.rogerBeepEntry = static_cast<int16_t>(first);
    };
    const int used = channelsInUse(doc);
    // The first channelsInUse slots are repaired, then the common channel, which is held in the
    // record rather than in the slots.
    for (int i = 0; i < used; ++i) repair(doc.slots[i]);
    repair(doc.record.optFeatures.commonChannel);
    views_.showRB();
    views_.showRBOpt();
}

}  // namespace tovel
