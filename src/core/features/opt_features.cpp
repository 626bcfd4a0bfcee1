/*
 * Connects the optional-features window's control numbers to the document fields they edit through
 * one table of bindings: storedIndex and storedCheck read a field through its binding, and
 * SaveOptFeat writes one back. The caption and entry lists give the window what to display, while
 * the power, busy-lockout, decode-tone, power-on-message and roger-beep helpers keep the common
 * channel and the options consistent with each other as the window opens and as choices change.
 */
#include "features/opt_features.h"
#include "base/fixed_texts.h"
#include "base/text_ids.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "channels/channel_rules.h"
#include "document/channel_table.h"

namespace tovel {
namespace {

using namespace opt_control;

// Entry i of the time-out list stands for i × 15 seconds: storedIndex divides the stored seconds
// by this, and SaveOptFeat multiplies the chosen index by it.
constexpr int kTimeoutStepSeconds = 15;
constexpr int kTimeoutEntries = 41;  // off, 15, 30 ... 600

using OptField = int16_t OptFeatures::*;
using ChannelField = int16_t ChannelRecord::*;

// Where a control keeps its value: a field of the radio-wide options, a field
// of the common channel, or the one-byte roger-beep function.
struct Binding {
    // A control number from opt_control; each number appears at most once in the table, and
    // exactly one of the three targets below is set.
    int control;
    OptField option = nullptr;
    ChannelField channel = nullptr;
    bool rogerBeepFunction = false;
};

// Built once on first use; the table includes controls that are not displayed (squelch mode,
// roger-beep entry), but not the power-on message, which therefore reads as nothing and saves as
// false.
const std::vector<Binding>& allBindings() {
    static const std::vector<Binding> bindings = {
        {kDisplayMode, &OptFeatures::displayMode},
        {kTimeoutTimer, &OptFeatures::timeoutTimerSeconds},
        {kScanMode, &OptFeatures::scanMode},
        {kScanResume, &OptFeatures::scanResumeIndex},
        {kKeyBeep, &OptFeatures::keyBeep},
        {kTuningStep, &OptFeatures::tuningStepIndex},
        {kEchoLock, &OptFeatures::echoLock},
        {kEcho, &OptFeatures::echo},
        {kRogerBeepFunction, nullptr, nullptr, true},
        {kCommonData, &OptFeatures::commonDataEnabled},
        {kDecodeTone, nullptr, &ChannelRecord::rxTone},
        {kEncodeTone, nullptr, &ChannelRecord::txTone},
        {kTsq, nullptr, &ChannelRecord::tsqMode},
        {kBusyLockout, nullptr, &ChannelRecord::busyLockout},
        {kModulation, nullptr, &ChannelRecord::modulation},
        {kRepeaterOffset, nullptr, &ChannelRecord::repeaterOffset},
        {kAmPower, nullptr, &ChannelRecord::amPowerLevel},
        {kFmPower, nullptr, &ChannelRecord::fmPowerLevel},
        {kSquelchMode, nullptr, &ChannelRecord::squelchMode},
        {kRogerBeepEntry, nullptr, &ChannelRecord::rogerBeepEntry},
        {kNbAnl, nullptr, &ChannelRecord::nbAnl},
        {kAmFmLock, nullptr, &ChannelRecord::amFmLock},
        {kRepeaterEnable, nullptr, &ChannelRecord::repeaterEnable},
        {kAm4wAllowed, nullptr, &ChannelRecord::amPower4wAllowed},
        {kAm15wAllowed, nullptr, &ChannelRecord::amPower15wAllowed},
        {kFm4wAllowed, nullptr, &ChannelRecord::fmPower4wAllowed},
        {kFm15wAllowed, nullptr, &ChannelRecord::fmPower15wAllowed},
        {kFm55wAllowed, nullptr, &ChannelRecord::fmPower55wAllowed},
    };
    return bindings;
}

// Linear search; the returned pointer points into the static table and stays valid for the whole
// run.
const Binding* bindingOf(int control) {
    for (const Binding& b : allBindings())
        if (b.control == control) return &b;
    return nullptr;
}

// The roger-beep flag is tested first, then the option field, then the common-channel field;
// nothing is returned only for a binding with no target.
std::optional<int> Read(const DocumentRecord& record, const Binding& b) {
    if (b.rogerBeepFunction) return record.rogerBeepFunction;
    if (b.option) return record.optFeatures.*b.option;
    if (b.channel) return record.optFeatures.commonChannel.*b.channel;
    return std::nullopt;
}

// A textId of 0 marks a literal entry.
ListEntry textEntry(int id) { return {id, {}}; }
ListEntry literalEntry(std::string text) { return {0, std::move(text)}; }

// Writes back the level that the list shows, so a stored level that is not offered is replaced in
// place; the offered levels go back to the picker unchanged.
std::vector<int> applyPowerRule(std::vector<int> offered, int16_t& level) {
    level = static_cast<int16_t>(*shownChoice(offered, level));
    return offered;
}

}  // namespace

const std::vector<FeatureCaption>& optFeatureCaptions() {
    // The fourth member marks factory-mode controls; captions with textId 0 use the literal. The
    // first ten entries form the upper frame, so kFirstCommonCaption must move with any entry
    // added before the common-channel frame.
    static const std::vector<FeatureCaption> captions = {
        // Upper frame.
        {kDisplayMode, text_id::kDisplayMode},
        {kTimeoutTimer, text_id::kTimeOutTimer},
        {kScanMode, text_id::kScanMode},
        {kScanResume, text_id::kScanResume},
        {kKeyBeep, text_id::kKeyBeep},
        {kTuningStep, 0, fixed_text::kTuningStepLabel},
        {kEchoLock, 0, fixed_text::kEchoLockLabel, true},
        {kEcho, 0, fixed_text::kEchoLabel, true},
        {kRogerBeepFunction, 0, fixed_text::kRogerBeepFunctionLabel, true},
        {kCommonData, text_id::kCommonChannel},
        // Common-channel frame.
        {kDecodeTone, text_id::kDecodeTone},
        {kEncodeTone, text_id::kEncodeTone},
        {kTsq, text_id::kTsq},
        {kBusyLockout, text_id::kBusyLockout},
        {kModulation, 0, fixed_text::kModulationLabel},
        {kRepeaterOffset, text_id::kRepeaterOffset},
        {kNbAnl, text_id::kNbAnl},
        {kAmFmLock, text_id::kAmFmLock},
        {kRepeaterEnable, 0, fixed_text::kRepeaterEnableLabel},
        {kAmPower, 0, fixed_text::kAmPowerLabel, true},
        {kAm4wAllowed, text_id::kAmPower4W, "", true},
        {kAm15wAllowed, text_id::kAmPower15W, "", true},
        {kFmPower, 0, fixed_text::kFmPowerLabel, true},
        {kFm4wAllowed, text_id::kFmPower4W, "", true},
        {kFm15wAllowed, text_id::kFmPower15W, "", true},
        {kFm55wAllowed, text_id::kFmPower55W, "", true},
    };
    return captions;
}

std::vector<ListEntry> optFeatureEntries(int control) {
    switch (control) {
        case kDisplayMode: return {textEntry(text_id::kDisplayFrequency), textEntry(text_id::kDisplayChannel)};
        case kTimeoutTimer: {
            std::vector<ListEntry> entries{textEntry(text_id::kOptOff)};
            // Entries 1..40 read "15" to "600"; entry 0 is the off text, matching a stored 0.
            for (int i = 1; i < kTimeoutEntries; ++i) entries.push_back(literalEntry(std::to_string(i * kTimeoutStepSeconds)));
            return entries;
        }
        case kScanMode: return {textEntry(text_id::kScanTimeOperated), textEntry(text_id::kScanCarrierOperated)};
        case kScanResume: return {literalEntry("5"), literalEntry("10"), literalEntry("15")};
        case kKeyBeep: return {textEntry(text_id::kOptOff), textEntry(text_id::kOptOn)};
        case kTuningStep: return {literalEntry(fixed_text::kStep5k), literalEntry(fixed_text::kStep10k), literalEntry(fixed_text::kStep100k), literalEntry(fixed_text::kStep1M)};
        case kEchoLock:
        case kEcho:
        case kRogerBeepFunction: return {textEntry(text_id::kFeatureOff), textEntry(text_id::kFeatureOn)};
        case kTsq: return {textEntry(text_id::kTsqOff), textEntry(text_id::kTsqOn)};
        case kBusyLockout: {
            std::vector<ListEntry> entries;
            // The list is filled with the load-time texts; busyLockoutTexts gives the texts after
            // a decode-tone change.
            for (int id : busyLockoutTextsAtLoad()) entries.push_back(textEntry(id));
            return entries;
        }
        case kModulation: return {literalEntry("AM"), literalEntry("FM")};
        case kRepeaterOffset: return {textEntry(text_id::kEditorOff), literalEntry(fixed_text::kRepeaterPlus100k), literalEntry(fixed_text::kRepeaterMinus100k)};
        default: return {};
    }
}

std::optional<int> storedIndex(const DocumentRecord& record, int control) {
    const Binding* b = bindingOf(control);
    // Check boxes answer through storedCheck, so a control at kCheck or above gives nothing here
    // even though it has a binding.
    if (!b || control >= kCheck) return std::nullopt;
    const std::optional<int> value = Read(record, *b);
    if (control == kTimeoutTimer && value)
        return static_cast<int>(std::lround(static_cast<double>(*value) / kTimeoutStepSeconds));
    return value;
}

std::optional<bool> storedCheck(const DocumentRecord& record, int control) {
    const Binding* b = bindingOf(control);
    if (!b || control < kCheck) return std::nullopt;
    // Only the value 1 checks the box; a stored 2 shows unchecked.
    return Read(record, *b) == 1;
}

bool SaveOptFeat(DocumentRecord& record, int control, int value) {
    const Binding* b = bindingOf(control);
    if (!b) return false;
    // The negative test comes before the timeout scaling, so an unchosen entry never becomes -15.
    if (control < kCheck && value < 0) return false;  // no entry chosen: the field keeps its value
    if (control == kTimeoutTimer) value *= kTimeoutStepSeconds;
    // Any nonzero check-box value stores 1.
    if (control >= kCheck) value = value != 0 ? 1 : 0;
    // The roger-beep function is one byte, so its value is clamped to 0..255 before storing.
    if (b->rogerBeepFunction) record.rogerBeepFunction = static_cast<uint8_t>(std::clamp(value, 0, 255));
    else if (b->option) record.optFeatures.*b->option = static_cast<int16_t>(value);
    else record.optFeatures.commonChannel.*b->channel = static_cast<int16_t>(value);
    return true;
}

std::vector<int> applyAmPowerRule(ChannelRecord& common) {
    return applyPowerRule(amPowerChoices(common), common.amPowerLevel);
}

std::vector<int> applyFmPowerRule(ChannelRecord& common) {
    return applyPowerRule(fmPowerChoices(common), common.fmPowerLevel);
}

std::vector<int> busyLockoutTextsAtLoad() { return {text_id::kEditorOff, text_id::kBusyCarrier, text_id::kBusyToneFull}; }

// With decode off the list has two entries, so a stored busy lockout of 2 has no entry in it.
std::vector<int> busyLockoutTexts(bool decodeOn) {
    if (decodeOn) return {text_id::kEditorOff, text_id::kBusyCarrier, text_id::kBusyTone};
    return {text_id::kEditorOff, text_id::kBusyCarrier};
}

bool setCommonDecodeTone(ChannelRecord& common, int toneIndex) {
    // The tone is stored in every case; the return value concerns only the squelch mode.
    common.rxTone = static_cast<int16_t>(toneIndex);
    // The squelch-mode list holds carrier (0) and tone (1); other stored
    // values show its entry 0 and stay as they are.
    if (toneIndex != 0 || common.squelchMode != 1) return false;
    common.squelchMode = 0;
    return true;
}

bool normalisePowerOnMessage(OptFeatures& features) {
    const FixedText<16> before = features.powerOnMessage;
    // The copy in before keeps the original bytes for the comparison below, and all of its bytes,
    // NULs included, are passed so the cut at the first NUL happens inside TrimFixStr.
    features.powerOnMessage = TrimFixStr(std::string_view(before.bytes.data(), before.size()));
    return !(features.powerOnMessage == before);
}

std::vector<int> commonRogerBeepChoices(const DocumentRecord& record) {
    std::vector<int> entries;
    // Patterns are tested in ascending order, so the list is ascending and may be empty.
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry)
        if (RogerBeepEntryValid(record, entry)) entries.push_back(entry);
    return entries;
}

std::optional<int> commonRogerBeepShown(const DocumentRecord& record) {
    int entry = record.optFeatures.commonChannel.rogerBeepEntry;
    // A stored entry outside 1..8 (0, 9 or negative) is matched as 1; with only patterns 3 and 5
    // usable, a stored 0 therefore shows 3, the first offered.
    if (entry < 1 || entry > kRogerBeepPatterns) entry = 1;
    return shownChoice(commonRogerBeepChoices(record), entry);
}

}  // namespace tovel
