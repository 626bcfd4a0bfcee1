/*
 * Helpers the grid and the editor use around the channel store. They show frequency notes through
 * the Messenger, fit receive and transmit onto the step raster, decide whether a receive frequency
 * stays, filter typed characters, and offer level choices while correcting a channel to match
 * them. Frequencies move between stored text, shown MHz text and integer counts. mhzOf divides a
 * count by 100000, so one count is 10 Hz.
 */
#include "channels/channel_rules.h"

#include <algorithm>
#include <cmath>

#include "base/fixed_texts.h"
#include "base/text.h"
#include "base/text_ids.h"
#include "document/channel_table.h"

namespace tovel {
namespace {

// A text that is not a number counts as 0.0 instead of stopping the calculation.
double valueOf(std::string_view text) { return parseNumber(text).value_or(0.0); }

// For example, 14500000 counts gives 145.0 MHz.
double mhzOf(int64_t count) { return static_cast<double>(count) / 100000.0; }

}  // namespace

void showFreqNotes(Messenger& messages, const FreqNotes& notes) {
    // One message per noted count: outOfBand 2 shows the clamped message twice.
    for (int i = 0; i < notes.notNumeric; ++i) messages.showLiteral(fixed_text::kNotNumeric, Buttons::Ok);
    for (int i = 0; i < notes.outOfBand; ++i) messages.show(text_id::kFrequencyClamped, Buttons::Ok, Icon::Exclamation);
}

void showClampedFrequency(Messenger& messages, std::string_view typed, const BandLimits& band) {
    const std::string text = messages.text(text_id::kFrequencyClamped) + "\n\n" +
                             messages.text(text_id::kFrequencyTyped) + " " + trimBlanks(typed) + "\n" +
                             messages.text(text_id::kFrequencyBand) + " " + shortestDecimal(band.lower) + " - " +
                             shortestDecimal(band.upper) + " MHz";
    messages.showComposed(text_id::kFrequencyClamped, text, Buttons::Ok, Icon::Exclamation);
}

std::string shownText(Messenger& messages, const Noted<std::string>& noted) {
    showFreqNotes(messages, noted.notes);
    return noted.value;
}

FreqNotes ClassifySteps(ChannelRecord& channel, const BandLimits& band, bool receiveStays) {
    FreqNotes notes;
    const std::string rx = channel.rxFrequency.trimmed();
    // A receive frequency that is not a number leaves the channel untouched and returns no notes.
    if (!isNumeric(rx)) return notes;
    const int64_t b = frequencyCount(band.lower);
    const auto shownRx = StoreToFreText(rx, band);
    notes += shownRx.notes;
    // The fit is measured from the band's lower limit b, for receive and transmit alike.
    const int64_t rxCount = frequencyCount(valueOf(shownRx.value));
    const StepFit receive = fitSteps(rxCount, b);
    channel.rxStepClass = receive.stepClass;
    // Unless receiveStays, the fitted count is written back as the stored receive text; the step
    // class is set either way.
    if (!receiveStays) channel.rxFrequency = FreTextToStore(shortestDecimal(mhzOf(receive.count)), band);
    const std::string newRx = channel.rxFrequency.raw();
    // Without a shift, transmit equals receive, so it takes the same class.
    if (channel.shiftDirection == 0) {
        channel.txStepClass = channel.rxStepClass;
        return notes;
    }
    const std::string offset = channel.offsetFrequency.raw();
    const auto shownNewRx = StoreToFreText(newRx, band);
    notes += shownNewRx.notes;
    // The transmit frequency is the new receive plus the signed offset: 145.0 with an offset of
    // -0.6 gives 144.4.
    const double t = std::fabs(valueOf(shownNewRx.value) + valueOf(OffSetText(offset, channel.shiftDirection)));
    const StepFit transmit = fitSteps(frequencyCount(t), b);
    channel.txStepClass = transmit.stepClass;
    // The fitted transmit is passed as a typed frequency (useOffset false), so TextToOffSet turns
    // it back into an offset and direction against the new receive frequency.
    const StoredShift shift =
        TextToOffSet(newRx, shortestDecimal(mhzOf(transmit.count)), false, offset, channel.shiftDirection, band);
    notes += shift.notes;
    channel.offsetFrequency = shift.offset;
    channel.shiftDirection = shift.direction;
    return notes;
}

bool receiveFrequencyStays(const ChannelRecord& channel, const BandLimits& band) {
    // Channels from kFirstChannel to kLastFixedPlanChannel keep their receive frequency whatever
    // its value.
    if (channel.channelNumber >= kFirstChannel && channel.channelNumber <= kLastFixedPlanChannel) return true;
    const auto shown = parseNumber(StoreToFreText(channel.rxFrequency.raw(), band).value);
    // A stored receive frequency that does not parse never stays.
    if (!shown) return false;
    const double snapped = SnapFre(*shown, GroupOfChannel(channel.channelNumber), band);
    // The frequency stays only when snapping to its own group's raster leaves it on the same
    // count.
    return frequencyCount(snapped) == frequencyCount(*shown);
}

bool fixedPlanGroup(int group) { return group >= 0 && group <= 2; }

char32_t frequencyFieldChar(char32_t typed, bool signAllowed) {
    if ((typed >= U'0' && typed <= U'9') || typed == U'.') return typed;
    // A decimal comma is stored as a point, so "145,5" becomes "145.5".
    if (typed == U',') return U'.';
    return signAllowed && (typed == U'+' || typed == U'-') ? typed : 0;
}

std::optional<char> channelNameChar(char32_t typed) {
    // Lower-case letters are shifted to upper case: 'q' becomes 'Q'.
    if (typed >= U'a' && typed <= U'z') return static_cast<char>(typed - U'a' + U'A');
    if ((typed >= U'A' && typed <= U'Z') || (typed >= U'0' && typed <= U'9')) return static_cast<char>(typed);
    return std::nullopt;
}

int decidingToneOf(const ChannelRecord& channel) { return channel.reverse != 0 ? channel.txTone : channel.rxTone; }

std::vector<int> busyLockoutChoices(int decidingTone) {
    // Tone lockout (2) is offered only when there is a tone to decide on.
    if (decidingTone != 0) return {0, 1, 2};
    return {0, 1};
}

bool applyBusyLockoutRule(ChannelRecord& channel) {
    // This checks the decode tone whether or not the channel works reversed.
    if (channel.rxTone != 0 || channel.busyLockout != 2) return false;
    channel.busyLockout = 1;
    return true;
}

std::vector<int> amPowerChoices(const ChannelRecord& channel) {
    std::vector<int> levels;
    if (channel.amPower4wAllowed != 0) levels.push_back(0);
    if (channel.amPower15wAllowed != 0) levels.push_back(1);
    // With no level allowed, level 0 alone is offered, so neither list is ever empty.
    if (levels.empty()) levels.push_back(0);
    return levels;
}

std::vector<int> fmPowerChoices(const ChannelRecord& channel) {
    std::vector<int> levels;
    if (channel.fmPower4wAllowed != 0) levels.push_back(0);
    if (channel.fmPower15wAllowed != 0) levels.push_back(1);
    if (channel.fmPower55wAllowed != 0) levels.push_back(2);
    if (levels.empty()) levels.push_back(0);
    return levels;
}

std::vector<int> rogerBeepChoices(const DocumentRecord& record) {
    std::vector<int> entries{0};
    // Entry 0 (none) is always offered first, followed by the valid entries in ascending order.
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry)
        if (RogerBeepEntryValid(record, entry)) entries.push_back(entry);
    return entries;
}

std::optional<int> shownChoice(const std::vector<int>& offered, int stored) {
    if (offered.empty()) return std::nullopt;
    if (std::find(offered.begin(), offered.end(), stored) != offered.end()) return stored;
    return offered.front();
}

EditorChoices applyEditorRules(ChannelRecord& channel) {
    EditorChoices choices;
    const int deciding = decidingToneOf(channel);
    // Unlike applyBusyLockoutRule, this uses the deciding tone, which is the encode tone on a
    // reversed channel.
    if (deciding == 0 && channel.busyLockout == 2) channel.busyLockout = 1;
    choices.busyLockout = busyLockoutChoices(deciding);

    choices.amPower = amPowerChoices(channel);
    // The power lists always hold at least one level, so shownChoice always has a value here; a
    // stored level that is not offered becomes the first one offered.
    channel.amPowerLevel = static_cast<int16_t>(*shownChoice(choices.amPower, channel.amPowerLevel));
    choices.fmPower = fmPowerChoices(channel);
    channel.fmPowerLevel = static_cast<int16_t>(*shownChoice(choices.fmPower, channel.fmPowerLevel));
    return choices;
}

}  // namespace tovel
