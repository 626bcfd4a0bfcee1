/*
 * Compares two documents and turns each difference into a Difference. Each carries a subject, an
 * optional field, before and after texts, and a StepName that serves as an undo label with a text
 * id and number for other languages. documentDifferences first walks the channels matched by
 * number, the common channel, the group data and the time-out timer. It then walks the remaining
 * record fields through each record's layout, and last the roger-beep patterns and embedded
 * message lines. Parts compared on their own are copied from b into a working copy of a before the
 * generic walk, so each change is reported once. changeLabel condenses a list into one label, and
 * channelValueName names a single channel field the same way.
 */
#include "document/document_diff.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>

#include "base/text_ids.h"
#include "document/channel_plan.h"
#include "document/layout.h"
#include "freq/tones.h"

namespace tovel {
namespace {

const char* const kArrow = " \xE2\x86\x92 ";  // " → "

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// "rxExpand" -> "RX expand", "amPower4wAllowed" -> "AM power 4w allowed".
std::string humanised(const std::string& name) {
    // Splits camelCase at each upper-case letter and lower-cases every character; digits stay in
    // the current word, so amPower4wAllowed becomes the words am, power4w and allowed.
    std::vector<std::string> words(1);
    for (char c : name) {
        // The non-empty test keeps a leading capital from opening an empty first word.
        if (std::isupper(static_cast<unsigned char>(c)) && !words.back().empty()) words.emplace_back();
        words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A whole word found here is replaced by its upper-case form; any other word stays lower case,
    // so rxExpand gives "RX expand".
    static const std::map<std::string, std::string> kShort = {
        {"rx", "RX"}, {"tx", "TX"}, {"am", "AM"}, {"fm", "FM"}, {"ptt", "PTT"}, {"id", "ID"},
        {"dtmf", "DTMF"}, {"vox", "VOX"}, {"tot", "TOT"}, {"anl", "ANL"}, {"nb", "NB"}, {"tsq", "TSQ"}};
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += ' ';
        const auto known = kShort.find(word);
        out += known != kShort.end() ? known->second : word;
    }
    return out;
}

// 0 reads off and 1 reads on; any other value is shown as its number.
std::string onOff(int value) { return value == 0 ? "off" : value == 1 ? "on" : std::to_string(value); }

std::string frequencyText(const std::string& stored, const BandLimits& band) {
    const std::string trimmed = TrimFixStr(stored);
    // A stored frequency holding the no-receive text reads as none instead of being converted.
    if (isNoReceiveText(trimmed)) return "none";
    return StoreToFreText(stored, band).value;
}

std::string offsetText(const ChannelRecord& channel) {
    // Shift direction 0 reads none, whatever offset digits are stored.
    if (channel.shiftDirection == 0) return "none";
    return OffSetText(channel.offsetFrequency.raw(), channel.shiftDirection);
}

std::string listed(int value, std::initializer_list<const char*> texts) {
    // A value outside the list falls back to its number: listed(3, {"AM", "FM"}) gives "3".
    if (value >= 0 && value < static_cast<int>(texts.size())) return *(texts.begin() + value);
    return std::to_string(value);
}

// How a channel value is named and shown.
struct ChannelValue {
    const char* shortName;  // in a compare line
    const char* longName;   // in an undo label
    // Skip marks fields that addChannelDifferences leaves out, either identity fields or fields it
    // compares as text first.
    enum Kind { Number, OnOff, Tone, Modulation, AmPower, FmPower, RepeaterOffset, Skip } kind;
};

const std::map<std::string, ChannelValue>& channelValues() {
    // A field named here takes precedence over isSwitch and humanised; any other 16-bit field is
    // shown under its humanised name.
    static const std::map<std::string, ChannelValue> kValues = {
        {"rxTone", {"RX tone", "RX tone", ChannelValue::Tone}},
        {"txTone", {"TX tone", "TX tone", ChannelValue::Tone}},
        {"scanSkip", {"scan skip", "scan skip", ChannelValue::OnOff}},
        {"modulation", {"mode", "mode", ChannelValue::Modulation}},
        {"amPowerLevel", {"AM power", "AM power", ChannelValue::AmPower}},
        {"fmPowerLevel", {"FM power", "FM power", ChannelValue::FmPower}},
        {"repeaterOffset", {"repeater offset", "repeater offset", ChannelValue::RepeaterOffset}},
        {"channelNumber", {"", "", ChannelValue::Skip}},
        {"isEmpty", {"", "", ChannelValue::Skip}},
        {"rxFrequency", {"", "", ChannelValue::Skip}},       // compared on its own
        {"offsetFrequency", {"", "", ChannelValue::Skip}},   // with the shift direction
        {"shiftDirection", {"", "", ChannelValue::Skip}},
    };
    return kValues;
}

// Check boxes of the channel record that read on/off.
bool isSwitch(const std::string& name) {
    static const char* const kSwitches[] = {
        "fmPowerLock", "amPowerLock", "amFmLock", "amPower4wAllowed", "amPower15wAllowed", "fmPower4wAllowed",
        "fmPower15wAllowed", "fmPower55wAllowed", "rxExpand", "txCompress", "nbAnl", "attenuator", "hiCut",
        "rogerBeepLock", "txInhibit", "scramble", "talkaround", "whisper", "compander", "reverse",
        "repeaterEnable", "highFmPowerLock"};
    // An exact name match is needed; a field not listed reads as a plain number.
    for (const char* s : kSwitches)
        if (name == s) return true;
    return false;
}

std::string channelValueText(const ChannelValue::Kind kind, int value) {
    switch (kind) {
        case ChannelValue::Tone: return toneText(value, "off");
        case ChannelValue::OnOff: return onOff(value);
        case ChannelValue::Modulation: return listed(value, {"AM", "FM"});
        case ChannelValue::AmPower: return listed(value, {"4 W", "15 W"});
        case ChannelValue::FmPower: return listed(value, {"4 W", "15 W", "55 W"});
        case ChannelValue::RepeaterOffset: return listed(value, {"off", "+100 kHz", "-100 kHz"});
        default: return std::to_string(value);
    }
}

// Calls visit(name, valueA, valueB) for each 16-bit field of two channels.
template <class Visit>
void eachNumberField(const ChannelRecord& a, const ChannelRecord& b, Visit visit) {
    // Only int16_t fields are visited. The matching field of b is found at the same byte offset
    // from b as fieldA lies from a, so one layout walk over a serves both records.
    auto each = [&](std::size_t, const char* name, const auto& fieldA) {
        using F = std::remove_cvref_t<decltype(fieldA)>;
        if constexpr (std::is_same_v<F, int16_t>) {
            const auto distance = reinterpret_cast<const char*>(&fieldA) - reinterpret_cast<const char*>(&a);
            const auto& fieldB = *reinterpret_cast<const F*>(reinterpret_cast<const char*>(&b) + distance);
            visit(std::string(name), fieldA, fieldB);
        }
    };
    // layout calls each with a field index, the field's name and a reference to that field in a.
    ChannelRecord::layout(a, each);
}

// area: the text id and number the changes of this channel are named by in
// other languages.
void addChannelDifferences(const std::string& subject, const StepName& area, const ChannelRecord& a,
                           const ChannelRecord& b, const BandLimits& band, std::vector<Difference>& out) {
    // Every line of this channel shares subject and area; the undo label appends " of " and the
    // subject to the long name, e.g. "RX tone of channel 7".
    auto add = [&](const std::string& shortName, const std::string& longName, std::string before, std::string after) {
        out.push_back({subject, shortName, {longName + " of " + subject, area.textId, area.number}, std::move(before),
                       std::move(after)});
    };
    // Frequencies are compared on trimmed text, so padding alone is not a change; the shown text
    // is then built from the raw stored value.
    if (a.rxFrequency.trimmed() != b.rxFrequency.trimmed())
        add("RX", "RX frequency", frequencyText(a.rxFrequency.raw(), band), frequencyText(b.rxFrequency.raw(), band));
    // Offset and shift direction are compared through their shown text, so a changed offset under
    // direction 0 reads none on both sides and is not reported.
    if (offsetText(a) != offsetText(b)) add("TX offset", "TX offset", offsetText(a), offsetText(b));
    eachNumberField(a, b, [&](const std::string& name, int valueA, int valueB) {
        if (valueA == valueB) return;
        const auto known = channelValues().find(name);
        if (known != channelValues().end()) {
            if (known->second.kind == ChannelValue::Skip) return;
            add(known->second.shortName, known->second.longName, channelValueText(known->second.kind, valueA),
                channelValueText(known->second.kind, valueB));
            return;
        }
        // An unlisted field reads on/off when isSwitch names it and as a number otherwise, under
        // its humanised name in both the line and the label.
        const auto kind = isSwitch(name) ? ChannelValue::OnOff : ChannelValue::Number;
        add(humanised(name), humanised(name), channelValueText(kind, valueA), channelValueText(kind, valueB));
    });
}

std::map<int, const ChannelRecord*> channelsByNumber(const Document& doc) {
    std::map<int, const ChannelRecord*> byNumber;
    // Keyed by channel number; emplace keeps the first slot when a number repeats.
    const int count = std::clamp(doc.count(), 0, kMaxChannels);
    for (int i = 0; i < count; ++i) byNumber.emplace(doc.slots[i].channelNumber, &doc.slots[i]);
    return byNumber;
}

void addChannelSetDifferences(const Document& a, const Document& b, const BandLimits& band,
                              std::vector<Difference>& out) {
    const auto inA = channelsByNumber(a);
    const auto inB = channelsByNumber(b);
    auto ia = inA.begin();
    auto ib = inB.begin();
    // A merge over two maps sorted by number: a number only in a is Removed, only in b Added, and
    // in both compared field by field. For example, a with 1 and 5 against b with 1 and 9 gives
    // compare 1, remove 5, add 9.
    while (ia != inA.end() || ib != inB.end()) {
        if (ib == inB.end() || (ia != inA.end() && ia->first < ib->first)) {
            const std::string subject = "channel " + std::to_string(ia->first);
            out.push_back({subject, "", {"delete " + subject, text_id::kStepChannel, ia->first},
                           "RX " + frequencyText(ia->second->rxFrequency.raw(), band), "", Difference::Kind::Removed});
            ++ia;
        } else if (ia == inA.end() || ib->first < ia->first) {
            const std::string subject = "channel " + std::to_string(ib->first);
            out.push_back({subject, "", {"new " + subject, text_id::kStepChannel, ib->first}, "",
                           "RX " + frequencyText(ib->second->rxFrequency.raw(), band), Difference::Kind::Added});
            ++ib;
        } else {
            addChannelDifferences("channel " + std::to_string(ia->first), {"", text_id::kStepChannel, ia->first},
                                  *ia->second, *ib->second, band, out);
            ++ia;
            ++ib;
        }
    }
}

// Leaves of two records that still differ, by a path of field names and
// 1-based indexes, with their values (numbers, texts quoted); area names
// them in other languages.
template <class T>
void addLeafDifferences(const std::string& path, const StepName& area, const T& a, const T& b,
                        std::vector<Difference>& out) {
    // The path doubles as the English label, with the area's text id and number.
    const StepName step{path, area.textId, area.number};
    if constexpr (FixedTextField<T>) {
        // Texts are compared trimmed and shown quoted, so trailing padding alone is not a change.
        if (a.trimmed() != b.trimmed()) out.push_back({path, "", step, quoted(a.trimmed()), quoted(b.trimmed())});
    } else if constexpr (ArrayField<T>) {
        // Each element extends the path with its 1-based index: element 0 of path "x" becomes "x
        // 1".
        for (std::size_t i = 0; i < a.size(); ++i)
            addLeafDifferences(path + " " + std::to_string(i + 1), area, a[i], b[i], out);
    } else if constexpr (Record<T>) {
        auto visit = [&](std::size_t, const char* name, const auto& fieldA) {
            using F = std::remove_cvref_t<decltype(fieldA)>;
            // The same offset step as in eachNumberField locates the field of b that matches
            // fieldA.
            const auto distance = reinterpret_cast<const char*>(&fieldA) - reinterpret_cast<const char*>(&a);
            const auto& fieldB = *reinterpret_cast<const F*>(reinterpret_cast<const char*>(&b) + distance);
            const std::string own = humanised(name);
            // At the top level the path is empty, so the humanised name stands alone without a
            // leading space.
            addLeafDifferences(path.empty() ? own : path + " " + own, area, fieldA, fieldB, out);
        };
        T::layout(a, visit);
    } else {
        // Any other leaf is compared with != and shown through std::to_string.
        if (a != b) out.push_back({path, "", step, std::to_string(a), std::to_string(b)});
    }
}

std::string stepText(const RogerBeepStep& step) {
    // A step without a positive duration counts as unused, whatever its tone.
    if (step.duration <= 0) return "none";
    // Tone and duration are stored in tens: tone 50 with duration 3 reads "500 Hz, 30 ms", and
    // tone 0 reads silence.
    const std::string tone = step.tone == 0 ? "silence" : std::to_string(step.tone * 10) + " Hz";
    return tone + ", " + std::to_string(step.duration * 10) + " ms";
}

void addRogerBeepDifferences(const DocumentRecord& a, const DocumentRecord& b, std::vector<Difference>& out) {
    for (int p = 0; p < kRogerBeepPatterns; ++p) {
        const RogerBeepPattern& pa = a.rogerBeepPatterns[p];
        const RogerBeepPattern& pb = b.rogerBeepPatterns[p];
        const std::string subject = "roger-beep pattern " + std::to_string(p + 1);
        auto add = [&](const std::string& what, std::string before, std::string after) {
            out.push_back({subject + " " + what, "", {subject + " " + what, text_id::kStepPromptTones, p + 1},
                           std::move(before), std::move(after)});
        };
        // A repeat count of 0 reads off.
        auto passes = [](int n) { return n == 0 ? std::string("off") : std::to_string(n); };
        if (pa.repeatCount != pb.repeatCount) add("passes", passes(pa.repeatCount), passes(pb.repeatCount));
        if (pa.interval != pb.interval)
            add("pause", std::to_string(pa.interval * 10) + " ms", std::to_string(pb.interval * 10) + " ms");
        for (int s = 0; s < kRogerBeepSteps; ++s)
            if (pa.steps[s] != pb.steps[s]) add("step " + std::to_string(s + 1), stepText(pa.steps[s]), stepText(pb.steps[s]));
    }
}

void addGroupDifferences(const DocumentRecord& a, const DocumentRecord& b, std::vector<Difference>& out) {
    auto add = [&](std::string subject, std::string before, std::string after, int textId, int number) {
        out.push_back({subject, "", {subject, textId, number}, std::move(before), std::move(after)});
    };
    const auto& fa = a.optFeatures;
    const auto& fb = b.optFeatures;
    // Valid flags run over groups 0..13, but names and emergency data exist only for named groups,
    // so group 13 checks its flag and then stops.
    for (int g = 0; g < kValidFlagGroups; ++g) {
        const std::string group = "group " + std::to_string(g);
        if (g < kNamedGroups && a.groupNames[g].trimmed() != b.groupNames[g].trimmed())
            add(group + " name", quoted(a.groupNames[g].trimmed()), quoted(b.groupNames[g].trimmed()),
                text_id::kStepGroup, g);
        // Flags are compared as booleans, so stored values 1 and 2 both read yes and are not a
        // change.
        if ((a.groupValid[g] != 0) != (b.groupValid[g] != 0))
            add(group + " in use", a.groupValid[g] ? "yes" : "no", b.groupValid[g] ? "yes" : "no", text_id::kStepGroup,
                g);
        if (g >= kNamedGroups) continue;
        for (int w = 0; w < 2; ++w) {
            const std::string emergency = group + " emergency channel " + std::to_string(w + 1);
            // Position 0 means no emergency channel.
            auto position = [](int p) { return p == 0 ? std::string("none") : std::to_string(p); };
            if (fa.emergencyChannels[g][w] != fb.emergencyChannels[g][w])
                add(emergency, position(fa.emergencyChannels[g][w]), position(fb.emergencyChannels[g][w]),
                    text_id::kStepGroup, g);
            if (fa.emergencyModes[g][w] != fb.emergencyModes[g][w])
                add(emergency + " mode", listed(fa.emergencyModes[g][w], {"AM", "FM"}),
                    listed(fb.emergencyModes[g][w], {"AM", "FM"}), text_id::kStepGroup, g);
        }
    }
    static const char* const kModes[] = {"E mode", "normal mode", "extended mode"};
    // modeGroupChannel holds three pairs, a group at each even index and a channel at the odd
    // index after it, one pair for each mode in kModes order.
    for (int m = 0; m < 3; ++m) {
        const std::string mode = std::string("reset channel in ") + kModes[m];
        if (fa.modeGroupChannel[2 * m] != fb.modeGroupChannel[2 * m])
            add(mode + ", group", std::to_string(fa.modeGroupChannel[2 * m]), std::to_string(fb.modeGroupChannel[2 * m]),
                text_id::kStepResetMode, 0);
        if (fa.modeGroupChannel[2 * m + 1] != fb.modeGroupChannel[2 * m + 1])
            add(mode + ", channel", std::to_string(fa.modeGroupChannel[2 * m + 1]),
                std::to_string(fb.modeGroupChannel[2 * m + 1]), text_id::kStepResetMode, 0);
    }
}

}  // namespace

std::string Difference::line() const {
    switch (kind) {
        // Added and Removed lines show only the side that exists.
        case Kind::Added: return subject + ": added (" + after + ")";
        case Kind::Removed: return subject + ": removed (" + before + ")";
        case Kind::Changed: break;
    }
    // Without a field name the line reads "subject: before → after".
    if (field.empty()) return subject + ": " + before + kArrow + after;
    return subject + ": " + field + " " + before + kArrow + after;
}

std::vector<Difference> documentDifferences(const Document& a, const Document& b, const BandLimits& band) {
    std::vector<Difference> out;
    addChannelSetDifferences(a, b, band, out);
    const DocumentRecord& ra = a.record;
    const DocumentRecord& rb = b.record;
    addChannelDifferences("common channel", {"", text_id::kStepCommonChannel, 0}, ra.optFeatures.commonChannel,
                          rb.optFeatures.commonChannel, band, out);
    addGroupDifferences(ra, rb, out);

    // 0 seconds reads off.
    auto timer = [](int seconds) { return seconds == 0 ? std::string("off") : std::to_string(seconds) + " s"; };
    if (ra.optFeatures.timeoutTimerSeconds != rb.optFeatures.timeoutTimerSeconds)
        out.push_back({"time-out timer", "", {"time-out timer", text_id::kStepOptFeatures, 0},
                       timer(ra.optFeatures.timeoutTimerSeconds),
                       timer(rb.optFeatures.timeoutTimerSeconds)});

    // The rest of the record, with what was compared above (and the view
    // setting of the shown group) taken as equal.
    DocumentRecord restA = ra;
    restA.channelCount = rb.channelCount;
    restA.optFeatures.currentGroup = rb.optFeatures.currentGroup;
    restA.optFeatures.commonChannel = rb.optFeatures.commonChannel;
    restA.optFeatures.emergencyChannels = rb.optFeatures.emergencyChannels;
    restA.optFeatures.emergencyModes = rb.optFeatures.emergencyModes;
    restA.optFeatures.modeGroupChannel = rb.optFeatures.modeGroupChannel;
    restA.optFeatures.timeoutTimerSeconds = rb.optFeatures.timeoutTimerSeconds;
    restA.groupNames = rb.groupNames;
    restA.groupValid = rb.groupValid;
    // Roger-beep patterns and embedded messages are taken as equal here because their own loops
    // below report them with clearer labels.
    restA.rogerBeepPatterns = rb.rogerBeepPatterns;
    restA.embeddedMessages = rb.embeddedMessages;
    // The settings of the optional-features window read without a prefix.
    addLeafDifferences("", {"", text_id::kStepOptFeatures, 0}, restA.optFeatures, rb.optFeatures, out);
    // Copying b's optional features after their own walk keeps the whole-record walk from
    // reporting them again.
    restA.optFeatures = rb.optFeatures;
    addLeafDifferences("", {"", text_id::kStepChanges, 1}, restA, rb, out);

    addRogerBeepDifferences(ra, rb, out);
    // Message lines are compared trimmed and labelled by 1-based line number.
    for (int line = 0; line < static_cast<int>(ra.embeddedMessages.size()); ++line) {
        const std::string ta = ra.embeddedMessages[line].trimmed();
        const std::string tb = rb.embeddedMessages[line].trimmed();
        const std::string subject = "embedded message line " + std::to_string(line + 1);
        if (ta != tb) out.push_back({subject, "", {subject, text_id::kStepEmbeddedLine, line + 1}, quoted(ta), quoted(tb)});
    }
    return out;
}

StepName changeLabel(const std::vector<Difference>& differences) {
    // An empty list gives a default StepName.
    if (differences.empty()) return {};
    const StepName& first = differences.front().step;
    if (differences.size() == 1) return first;
    const std::string& subject = differences.front().subject;
    // oneChannel starts true only when the first subject begins with "channel " (rfind at position
    // 0 is a prefix test), and turns false as soon as any subject differs.
    bool oneChannel = subject.rfind("channel ", 0) == 0;
    bool oneArea = true;  // all in the part of the document the first names
    for (const Difference& d : differences) {
        if (d.subject != subject) oneChannel = false;
        if (d.step.textId != first.textId || d.step.number != first.number) oneArea = false;
    }
    // For example, three changes all on channel 4 are labelled "channel 4", with the first
    // change's text id and number.
    if (oneChannel) return {subject, first.textId, first.number};
    const int count = static_cast<int>(differences.size());
    const std::string english = std::to_string(count) + " changes";
    // Changes all in one area keep that area with "N changes"; mixed areas, or a first area of
    // kStepChanges, use kStepChanges with the count as its number.
    if (oneArea && first.textId != text_id::kStepChanges) return {english, first.textId, first.number};
    return {english, text_id::kStepChanges, count};
}

std::string channelValueName(const std::string& fieldName) {
    // Fields that the channel compare marks Skip still get names here, matching the lines written
    // for them.
    if (fieldName == "rxFrequency") return "RX frequency";
    if (fieldName == "offsetFrequency" || fieldName == "shiftDirection") return "TX offset";
    const auto known = channelValues().find(fieldName);
    if (known != channelValues().end() && known->second.kind != ChannelValue::Skip) return known->second.longName;
    return humanised(fieldName);
}

}  // namespace tovel
