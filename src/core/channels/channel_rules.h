#pragma once
// Rules the channel grid and the channel editor apply around the channel
// store: which keys the text fields take, which entries the level pickers
// offer, and the corrections a channel gets when the editor shows it.
#include <optional>
#include <string>
#include <vector>

#include "base/prompt.h"
#include "document/records.h"
#include "freq/frequency.h"

namespace tovel {

// Tells the user what the frequency rules noted: "Not IsNumeric" for each
// stored text that was not a number, message 9021 for each typed value moved
// into the band.
void showFreqNotes(Messenger& messages, const FreqNotes& notes);
// Message 9021 for a typed frequency that was moved into the band, followed by
// what was typed and the band's limits.
void showClampedFrequency(Messenger& messages, std::string_view typed, const BandLimits& band);
// Shows what a text rule noted and gives its text.
std::string shownText(Messenger& messages, const Noted<std::string>& noted);

// Snaps receive and transmit onto the 5, 6.25 or 8.33 kHz raster and sets both
// step classes. With receiveStays the receive frequency keeps its value (and
// gets the class of the raster it lies on, 0 when it lies on none); only the
// transmit side moves.
FreqNotes ClassifySteps(ChannelRecord& channel, const BandLimits& band, bool receiveStays = false);

// True when the channel's receive frequency is one the receive rules give it:
// any frequency of a fixed-plan channel (the user cannot change those), and a
// frequency the raster of the channel's own group keeps (the ...125 positions
// of groups 6 and 13 included). A transmit edit never moves such a frequency.
bool receiveFrequencyStays(const ChannelRecord& channel, const BandLimits& band);

// Groups 0..2 hold the fixed country plans (channels 1..120): the receive
// frequency of an existing channel stays, and they have no repeater settings.
bool fixedPlanGroup(int group);

// The character a frequency field takes for a printable one typed: digits and
// "." always, a decimal comma as ".", "+" and "-" only where a signed offset is
// typed; 0 refuses it.
char32_t frequencyFieldChar(char32_t typed, bool signAllowed);

// A printable character typed into a channel-name field: letters upper-cased,
// digits as typed, anything else refused.
std::optional<char> channelNameChar(char32_t typed);

// Busy lockout: 0 off, 1 carrier, 2 tone. Tone lockout needs a tone to decide
// on: the encode tone while the channel works reversed, else the decode tone.
int decidingToneOf(const ChannelRecord& channel);
std::vector<int> busyLockoutChoices(int decidingTone);

// Busy lockout on tone without a decode tone becomes carrier. True when it changed.
bool applyBusyLockoutRule(ChannelRecord& channel);

// Power levels a channel offers, as levels of the full lists (AM: 0 = 4 W,
// 1 = 15 W; FM: 0 = 4 W, 1 = 15 W, 2 = 55 W). With no level allowed the
// 4 W level is offered alone.
std::vector<int> amPowerChoices(const ChannelRecord& channel);
std::vector<int> fmPowerChoices(const ChannelRecord& channel);

// Roger-beep entries a channel may pick: 0 (none) and every usable entry 1..8.
std::vector<int> rogerBeepChoices(const DocumentRecord& record);

// The entry a picker shows for a stored value: the value when offered, else
// the first offered entry (nothing for an empty list).
std::optional<int> shownChoice(const std::vector<int>& offered, int stored);

struct EditorChoices {
    std::vector<int> busyLockout;
    std::vector<int> amPower;
    std::vector<int> fmPower;
};

// What the editor's level pickers offer for a channel. The channel is brought
// in line with them first: tone lockout without its deciding tone becomes
// carrier, and a power level that is no longer allowed becomes the first
// allowed one.
EditorChoices applyEditorRules(ChannelRecord& channel);

}  // namespace tovel
