#pragma once
// The optional-features window's rules: which field each control stores, the
// index it shows for the stored value, and what follows from a change. The
// window fills its lists from here and hands every change back as
// SaveOptFeat(record, control, value).
//
// Controls are known by number: drop-down Combo1(n) is n (0..48), check box
// Check1(n) is 100 + n, the power-on message boxes together are 140.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/records.h"
#include "base/text_ids.h"

namespace tovel {

namespace opt_control {
// Upper frame: radio-wide settings.
inline constexpr int kTimeoutTimer = 4;
inline constexpr int kScanMode = 14;
inline constexpr int kScanResume = 15;
inline constexpr int kKeyBeep = 38;
inline constexpr int kTuningStep = 41;
inline constexpr int kDisplayMode = 42;
inline constexpr int kEchoLock = 46;            // factory mode
inline constexpr int kEcho = 47;                // factory mode
inline constexpr int kRogerBeepFunction = 48;   // factory mode
// Common-channel frame.
inline constexpr int kDecodeTone = 29;
inline constexpr int kEncodeTone = 30;
inline constexpr int kBusyLockout = 31;
inline constexpr int kRogerBeepEntry = 35;      // kept filled, never shown on this model
inline constexpr int kSquelchMode = 36;         // never shown on this model
inline constexpr int kRepeaterOffset = 37;
inline constexpr int kTsq = 40;
inline constexpr int kModulation = 43;
inline constexpr int kAmPower = 44;             // factory mode
inline constexpr int kFmPower = 45;             // factory mode
// Check boxes.
inline constexpr int kCheck = 100;
inline constexpr int kCommonData = kCheck + 7;
inline constexpr int kNbAnl = kCheck + 10;
inline constexpr int kRepeaterEnable = kCheck + 17;
inline constexpr int kAmFmLock = kCheck + 18;
inline constexpr int kAm4wAllowed = kCheck + 19;   // factory mode, 19..23
inline constexpr int kAm15wAllowed = kCheck + 20;
inline constexpr int kFm4wAllowed = kCheck + 21;
inline constexpr int kFm15wAllowed = kCheck + 22;
inline constexpr int kFm55wAllowed = kCheck + 23;
inline constexpr int kPowerOnMessage = 140;
}  // namespace opt_control

// One entry of a drop-down: a language text, or a text shown as it stands.
struct ListEntry {
    int textId = 0;       // 0: the literal applies
    std::string literal;
    bool operator==(const ListEntry&) const = default;
};

// The caption of a control the window displays: a language text, or a text
// shown as it stands.
struct FeatureCaption {
    int control = 0;       // drop-down number, or kCheck + n for a check box
    int textId = 0;        // 0: the literal applies
    const char* literal = "";
    bool factoryOnly = false;
};

// The displayed controls of the window with their captions, in reading order:
// the upper frame first, then the common-channel frame.
const std::vector<FeatureCaption>& optFeatureCaptions();
// Where the common-channel frame starts in that list.
inline constexpr std::size_t kFirstCommonCaption = 10;

// The entries of a drop-down of the window, in list order; empty for the two
// tone lists (the tone list with text 15030 at entry 0), the power pickers
// (AmPowerLevels / FmPowerLevels) and controls that are not drop-downs.
std::vector<ListEntry> optFeatureEntries(int control);

// Full power lists: the level is the position in these (AM 4 W, 15 W; FM 4 W, 15 W, 55 W).
inline constexpr int kAmPowerTexts[] = {text_id::kAmPower4W, text_id::kAmPower15W};
inline constexpr int kFmPowerTexts[] = {text_id::kFmPower4W, text_id::kFmPower15W, text_id::kFmPower55W};

// The entry a drop-down shows for the stored value, as a position that may lie
// outside the list (the list then shows its entry 0 and the field keeps its
// value). The time-out timer shows seconds / 15, rounded to the nearest whole
// entry. Nothing for controls without a field.
std::optional<int> storedIndex(const DocumentRecord& record, int control);

// A check box shows checked only for the value 1. Nothing for controls without a field.
std::optional<bool> storedCheck(const DocumentRecord& record, int control);

// Writes one control's value into its field: the entry index of a drop-down
// (x 15 for the time-out timer), the level of the full power list for the
// power pickers, the entry number for the roger-beep picker, 0 or 1 for a check
// box. Controls without a field, and a drop-down without a chosen entry (a
// negative value), write nothing (false).
bool SaveOptFeat(DocumentRecord& record, int control, int value);

// Power levels the common channel offers (the allowed ones; 4 W alone when none
// is), brought in line: a stored level that is not offered becomes the first
// offered one. Returns the levels offered.
std::vector<int> applyAmPowerRule(ChannelRecord& common);
std::vector<int> applyFmPowerRule(ChannelRecord& common);

// Entries of the common channel's busy-lockout list: as the window opens
// 15030, 15031, 15033; after each choice of a decode tone the third entry reads
// 15032 while a tone is chosen and is absent while decode is off.
std::vector<int> busyLockoutTextsAtLoad();
std::vector<int> busyLockoutTexts(bool decodeOn);

// Stores the common channel's decode tone (the tone-list index as it stands:
// the encode tone and the busy lockout do not follow, unlike on a channel).
// Decode off turns a squelch mode on tone (1) back to 0. True when the squelch
// mode changed.
bool setCommonDecodeTone(ChannelRecord& common, int toneIndex);

// The power-on message as the window keeps it: cut at its first NUL, trailing
// blanks dropped, then padded with blanks to 16 characters. Opening the window
// writes it back in this form; true when that changed the stored bytes.
bool normalisePowerOnMessage(OptFeatures& features);

// The roger-beep picker of the common channel: the usable pattern numbers 1..8,
// and the one it shows (the stored entry when offered, else the first offered;
// nothing when no pattern is usable). Showing it stores nothing.
std::vector<int> commonRogerBeepChoices(const DocumentRecord& record);
std::optional<int> commonRogerBeepShown(const DocumentRecord& record);

}  // namespace tovel
