#include "features/opt_features.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "channels/channel_rules.h"
#include "document/channel_table.h"

namespace tovel {
namespace {

using namespace opt_control;

constexpr int kTimeoutStepSeconds = 15;
constexpr int kTimeoutEntries = 41;  // off, 15, 30 ... 600

using OptField = int16_t OptFeatures::*;
using ChannelField = int16_t ChannelRecord::*;

// Where a control keeps its value: a field of the radio-wide options, a field
// of the common channel, or the one-byte roger-beep function.
struct Binding {
    int control;
    OptField option = nullptr;
    ChannelField channel = nullptr;
    bool rogerBeepFunction = false;
};

const std::vector<Binding>& Bindings() {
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

const Binding* BindingOf(int control) {
    for (const Binding& b : Bindings())
        if (b.control == control) return &b;
    return nullptr;
}

std::optional<int> Read(const DocumentRecord& record, const Binding& b) {
    if (b.rogerBeepFunction) return record.rogerBeepFunction;
    if (b.option) return record.optFeatures.*b.option;
    if (b.channel) return record.optFeatures.commonChannel.*b.channel;
    return std::nullopt;
}

ListEntry Text(int id) { return {id, {}}; }
ListEntry Literal(std::string text) { return {0, std::move(text)}; }

std::vector<int> ApplyPowerRule(std::vector<int> offered, int16_t& level) {
    level = static_cast<int16_t>(*ShownChoice(offered, level));
    return offered;
}

}  // namespace

std::vector<ListEntry> OptFeatureEntries(int control) {
    switch (control) {
        case kDisplayMode: return {Text(15054), Text(15055)};
        case kTimeoutTimer: {
            std::vector<ListEntry> entries{Text(16040)};
            for (int i = 1; i < kTimeoutEntries; ++i) entries.push_back(Literal(std::to_string(i * kTimeoutStepSeconds)));
            return entries;
        }
        case kScanMode: return {Text(16058), Text(16059)};
        case kScanResume: return {Literal("5"), Literal("10"), Literal("15")};
        case kKeyBeep: return {Text(16040), Text(16041)};
        case kTuningStep: return {Literal("5 KHz"), Literal("10 KHz"), Literal("100 KHz"), Literal("1 MHz")};
        case kEchoLock:
        case kEcho:
        case kRogerBeepFunction: return {Text(26030), Text(26031)};
        case kTsq: return {Text(15052), Text(15053)};
        case kBusyLockout: {
            std::vector<ListEntry> entries;
            for (int id : BusyLockoutTextsAtLoad()) entries.push_back(Text(id));
            return entries;
        }
        case kModulation: return {Literal("AM"), Literal("FM")};
        case kRepeaterOffset: return {Text(15030), Literal("+100K"), Literal("-100K")};
        default: return {};
    }
}

std::optional<int> StoredIndex(const DocumentRecord& record, int control) {
    const Binding* b = BindingOf(control);
    if (!b || control >= kCheck) return std::nullopt;
    const std::optional<int> value = Read(record, *b);
    if (control == kTimeoutTimer && value)
        return static_cast<int>(std::lround(static_cast<double>(*value) / kTimeoutStepSeconds));
    return value;
}

std::optional<bool> StoredCheck(const DocumentRecord& record, int control) {
    const Binding* b = BindingOf(control);
    if (!b || control < kCheck) return std::nullopt;
    return Read(record, *b) == 1;
}

bool SaveOptFeat(DocumentRecord& record, int control, int value) {
    const Binding* b = BindingOf(control);
    if (!b) return false;
    if (control < kCheck && value < 0) return false;  // no entry chosen: the field keeps its value
    if (control == kTimeoutTimer) value *= kTimeoutStepSeconds;
    if (control >= kCheck) value = value != 0 ? 1 : 0;
    if (b->rogerBeepFunction) record.rogerBeepFunction = static_cast<uint8_t>(std::clamp(value, 0, 255));
    else if (b->option) record.optFeatures.*b->option = static_cast<int16_t>(value);
    else record.optFeatures.commonChannel.*b->channel = static_cast<int16_t>(value);
    return true;
}

std::vector<int> ApplyAmPowerRule(ChannelRecord& common) {
    return ApplyPowerRule(AmPowerChoices(common), common.amPowerLevel);
}

std::vector<int> ApplyFmPowerRule(ChannelRecord& common) {
    return ApplyPowerRule(FmPowerChoices(common), common.fmPowerLevel);
}

std::vector<int> BusyLockoutTextsAtLoad() { return {15030, 15031, 15033}; }

std::vector<int> BusyLockoutTexts(bool decodeOn) {
    if (decodeOn) return {15030, 15031, 15032};
    return {15030, 15031};
}

bool SetCommonDecodeTone(ChannelRecord& common, int toneIndex) {
    common.rxTone = static_cast<int16_t>(toneIndex);
    // The squelch-mode list holds carrier (0) and tone (1); other stored
    // values show its entry 0 and stay as they are.
    if (toneIndex != 0 || common.squelchMode != 1) return false;
    common.squelchMode = 0;
    return true;
}

bool NormalisePowerOnMessage(OptFeatures& features) {
    const FixedText<16> before = features.powerOnMessage;
    features.powerOnMessage = TrimFixStr(std::string_view(before.bytes.data(), before.size()));
    return !(features.powerOnMessage == before);
}

std::vector<int> CommonRogerBeepChoices(const DocumentRecord& record) {
    std::vector<int> entries;
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry)
        if (RogerBeepEntryValid(record, entry)) entries.push_back(entry);
    return entries;
}

std::optional<int> CommonRogerBeepShown(const DocumentRecord& record) {
    int entry = record.optFeatures.commonChannel.rogerBeepEntry;
    if (entry < 1 || entry > kRogerBeepPatterns) entry = 1;
    return ShownChoice(CommonRogerBeepChoices(record), entry);
}

}  // namespace tovel
