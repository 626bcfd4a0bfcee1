/*
 * Translates roger-beep pattern fields into drop-down entry indexes and back, enforces the
 * last-valid-pattern rule, and computes bar graphs. The pass count, pause and durations serve
 * directly as entry indexes, while tone codes are shifted by kLowestOfferedTone in
 * frequencyEntryOfTone and toneOfFrequencyEntry. RogerBeepEditor writes to the current pattern of
 * the session's working record; every edit runs inside session_.recordChange under the undo step
 * name from stepLabel, and pass or duration edits pass through storeChecked, then
 * RepairRogerBeepEntries.
 */
#include "features/roger_beep_patterns.h"

#include <algorithm>
#include <cmath>

#include "base/text_ids.h"
#include "document/channel_table.h"

namespace tovel {
namespace {

// The entry of a value that the list shows at its own index, 0 when outside.
int indexEntry(int value, int count) { return value >= 0 && value < count ? value : 0; }

// Callers pass indexes already limited to lists of at most 256 entries.
int16_t code(int value) { return static_cast<int16_t>(value); }

}  // namespace

std::vector<std::string> passEntries(std::string_view offText) {
    std::vector<std::string> entries{std::string(offText)};
    for (int passes = 1; passes < kPassEntries; ++passes) entries.push_back(std::to_string(passes));
    return entries;
}

std::vector<std::string> tenMillisecondEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < kTenMsEntries; ++i) entries.push_back(std::to_string(i * 10));
    return entries;
}

std::vector<std::string> frequencyEntries(std::string_view silenceText) {
    std::vector<std::string> entries{std::string(silenceText)};
    for (int tone = kLowestOfferedTone; tone < kToneCodes; ++tone) entries.push_back(std::to_string(tone * 10));
    return entries;
}

std::vector<std::string> toneCodeTexts(std::string_view silenceText) {
    std::vector<std::string> texts{std::string(silenceText)};
    for (int tone = 1; tone < kToneCodes; ++tone) texts.push_back(std::to_string(tone * 10));
    return texts;
}

int frequencyEntryOfTone(int tone) {
    // Tone 40 gives entry 1 and tone 255 entry 216; tone 39 has no entry and shows entry 0, the
    // silence text.
    if (tone >= kLowestOfferedTone && tone < kToneCodes) return tone - kLowestOfferedTone + 1;
    return 0;
}

int toneOfFrequencyEntry(int entry) {
    if (entry <= 0 || entry >= kFrequencyEntries) return 0;
    // The inverse: entry 1 stores code 40, while entry 0 or anything from kFrequencyEntries (217)
    // upward stores code 0.
    return entry - 1 + kLowestOfferedTone;
}

PatternEntries entriesOf(const RogerBeepPattern& pattern) {
    PatternEntries entries;
    entries.passes = indexEntry(pattern.repeatCount, kPassEntries);
    entries.pause = indexEntry(pattern.interval, kTenMsEntries);
    for (int s = 0; s < kRogerBeepSteps; ++s) {
        const RogerBeepStep& step = pattern.steps[static_cast<std::size_t>(s)];
        entries.frequency[static_cast<std::size_t>(s)] = frequencyEntryOfTone(step.tone);
        entries.duration[static_cast<std::size_t>(s)] = indexEntry(step.duration, kTenMsEntries);
    }
    return entries;
}

bool patternValid(const RogerBeepPattern& pattern) {
    // Only passes and a step with a positive duration count; the tone is ignored, so a silent step
    // still makes a pattern valid.
    return pattern.repeatCount > 0 &&
           std::any_of(pattern.steps.begin(), pattern.steps.end(), [](const RogerBeepStep& s) { return s.duration > 0; });
}

bool lastValidPatternRefuses(const DocumentRecord& record, int number, const RogerBeepPattern& changed) {
    if (number < 1 || number > kRogerBeepPatterns) return false;
    // A change is refused only when it turns a currently valid pattern invalid and no other
    // pattern is valid; an out-of-range number is never refused.
    if (!RogerBeepEntryValid(record, number) || patternValid(changed)) return false;
    for (int other = 1; other <= kRogerBeepPatterns; ++other)
        if (other != number && RogerBeepEntryValid(record, other)) return false;
    return true;
}

RogerBeepPattern& RogerBeepEditor::pattern() {
    // current_ is 1-based and stays within 1..kRogerBeepPatterns through the clamp in showPattern.
    return session_.working.record.rogerBeepPatterns[static_cast<std::size_t>(current_ - 1)];
}

bool RogerBeepEditor::storeChecked(const RogerBeepPattern& changed) {
    if (lastValidPatternRefuses(session_.working.record, current_, changed)) return false;
    pattern() = changed;
    return true;
}

PatternEntries RogerBeepEditor::showPattern(int number) {
    // Numbers outside the range are clamped, e.g. 0 shows pattern 1 and 9 shows pattern 8.
    current_ = std::clamp(number, 1, kRogerBeepPatterns);
    const PatternEntries shown = entriesOf(pattern());
    // Each control stores what it shows, as when the user chose it; the
    // entries are repaired once afterwards.
    RogerBeepPattern changed = pattern();
    // Passes and durations go through storeChecked, so a refused value stays as stored; pause and
    // tones are written directly. These writes are not recorded as an undo step.
    changed.repeatCount = code(shown.passes);
    storeChecked(changed);
    pattern().interval = code(shown.pause);
    for (int s = 0; s < kRogerBeepSteps; ++s) {
        const auto i = static_cast<std::size_t>(s);
        pattern().steps[i].tone = code(toneOfFrequencyEntry(shown.frequency[i]));
        changed = pattern();
        changed.steps[i].duration = code(shown.duration[i]);
        storeChecked(changed);
    }
    // Repair runs once after all steps, and the returned entries are read again afterwards, so
    // they reflect any value the rule kept.
    store_.RepairRogerBeepEntries();
    return entriesOf(pattern());
}

StepName RogerBeepEditor::stepLabel() const {
    return {"roger-beep pattern " + std::to_string(current_), text_id::kStepPromptTones, current_};
}

bool RogerBeepEditor::storePasses(int entry) {
    bool stored = false;
    // recordChange runs the lambda, and stored reports through the capture whether the rule let
    // the write through; repair runs only after a successful write.
    session_.recordChange(stepLabel(), [&] {
        RogerBeepPattern changed = pattern();
        changed.repeatCount = code(indexEntry(entry, kPassEntries));
        if (!storeChecked(changed)) return;
        store_.RepairRogerBeepEntries();
        stored = true;
    });
    return stored;
}

void RogerBeepEditor::storePause(int entry) {
    // Pause and frequency edits cannot make a pattern invalid, so they skip the rule and the
    // repair.
    session_.recordChange(stepLabel(), [&] { pattern().interval = code(indexEntry(entry, kTenMsEntries)); });
}

void RogerBeepEditor::storeFrequency(int step, int entry) {
    // An out-of-range step returns before any undo step is recorded.
    if (step < 0 || step >= kRogerBeepSteps) return;
    session_.recordChange(stepLabel(), [&] {
        pattern().steps[static_cast<std::size_t>(step)].tone = code(toneOfFrequencyEntry(entry));
    });
}

bool RogerBeepEditor::storeDuration(int step, int entry) {
    if (step < 0 || step >= kRogerBeepSteps) return false;
    bool stored = false;
    session_.recordChange(stepLabel(), [&] {
        RogerBeepPattern changed = pattern();
        changed.steps[static_cast<std::size_t>(step)].duration = code(indexEntry(entry, kTenMsEntries));
        if (!storeChecked(changed)) return;
        store_.RepairRogerBeepEntries();
        stored = true;
    });
    return stored;
}

// A 1100 × 600 picture leaves 1000 × 500 inside the margins. Durations 10 and 30 give a total of
// 40, so the bars are 250 and 750 wide; tone 128 gives a height of 128 × 500 / 256 = 250 and a top
// of 550 − 250 = 300.
std::vector<Bar> barGraph(const RogerBeepPattern& pattern, int scaleWidth, int scaleHeight) {
    constexpr int kMargin = 50;
    const long long width = scaleWidth - 2 * kMargin;
    const long long height = scaleHeight - 2 * kMargin;
    long long total = 0;
    for (const RogerBeepStep& step : pattern.steps)
        if (step.duration > 0) total += step.duration;
    std::vector<Bar> bars;
    // No bars when every duration is zero or negative, or when the picture is no larger than its
    // margins.
    if (total == 0 || width <= 0 || height <= 0) return bars;
    long long x = kMargin;
    const int base = scaleHeight - kMargin;
    for (int s = 0; s < kRogerBeepSteps; ++s) {
        const RogerBeepStep& step = pattern.steps[static_cast<std::size_t>(s)];
        if (step.duration <= 0) continue;
        // Each width is rounded on its own, so the bars can sum to a unit more or less than the
        // inner width.
        const auto w = static_cast<int>(std::llround(static_cast<double>(step.duration) * width / total));
        const auto h = static_cast<int>(std::llround(static_cast<double>(step.tone) * height / 256));
        bars.push_back({s + 1, static_cast<int>(x), base - h, w, h, (s + 1) % 2 == 1 ? BarColour::kRed : BarColour::kBlue});
        x += w;
    }
    return bars;
}

}  // namespace tovel
