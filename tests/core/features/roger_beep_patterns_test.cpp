// The prompt-tone window's rules without the window: list entries and the
// tone-code translation, what showing a pattern writes back, the rule that
// keeps one pattern usable, and the bar graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/channel_table.h"
#include "features/roger_beep_patterns.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

// A document whose patterns are all unusable until a test gives them steps,
// with channels 201 ... 204 and a store whose roger-beep pickers note redraws.
class RogerBeepTest : public ::testing::Test, protected testing::PromptFixture {
protected:
    // Channel creation is checked with EXPECT_TRUE, so a failed NewChannel is reported. Each
    // picker registration appends its name, so a case can see both which pickers were redrawn and
    // in what order.
    RogerBeepTest() {
        for (RogerBeepPattern& p : record().rogerBeepPatterns) p = RogerBeepPattern{};
        for (int n = 201; n <= 204; ++n) EXPECT_TRUE(NewChannel(session.working, n, "27.615", session.band));
        showRB = store.views().showRB.set([this] { redraws.push_back("showRB"); });
        showRBOpt = store.views().showRBOpt.set([this] { redraws.push_back("showRBOpt"); });
    }
    DocumentRecord& record() { return session.working.record; }
    // Pattern numbers start at 1; number 0 would index before the array.
    RogerBeepPattern& pattern(int number) { return record().rogerBeepPatterns[static_cast<std::size_t>(number - 1)]; }
    // A usable pattern: one pass of a 1000 Hz step of 100 ms, and a second step when asked.
    void makeValid(int number, bool twoSteps = false) {
        // Tone 100 with duration 10 is 1000 Hz for 100 ms, so tone counts 10 Hz and duration
        // counts 10 ms. The optional second step is tone 0, which is silence.
        pattern(number).repeatCount = 1;
        pattern(number).steps[0] = {100, 10};
        if (twoSteps) pattern(number).steps[1] = {0, 10};
    }
    // Lists the entries in slot order with the common channel last, which gives the five values
    // every case compares.
    std::vector<int> channelEntries() {
        std::vector<int> entries;
        for (int i = 0; i < session.working.count(); ++i) entries.push_back(session.working.slots[i].rogerBeepEntry);
        entries.push_back(record().optFeatures.commonChannel.rogerBeepEntry);
        return entries;
    }
    void referTo(int number) {
        // Points every channel and the common channel at one pattern number, whether or not that
        // pattern is usable.
        for (int i = 0; i < session.working.count(); ++i) session.working.slots[i].rogerBeepEntry = static_cast<int16_t>(number);
        record().optFeatures.commonChannel.rogerBeepEntry = static_cast<int16_t>(number);
    }

    DocumentSession session;
    // Declared after session, so it is constructed after the session it refers to; editor is
    // declared after store for the same reason.
    ChannelStore store{session, messages};
    RogerBeepEditor editor{session, store};
    std::vector<std::string> redraws;
    Registration showRB, showRBOpt;
};

// Worked numbers: the frequency list has 217 entries over 256 tone codes, entry 1 being "400" and
// the last "2550". So tone code 40 stands for 400 Hz, and codes 1 to 39 have no entry.
TEST(RogerBeepLists, EntriesAndTheToneCodesTheyStandFor) {
    const auto passes = passEntries("OFF");
    ASSERT_EQ(passes.size(), 11u);
    EXPECT_EQ(passes.front(), "OFF");
    EXPECT_EQ(passes.back(), "10");
    const auto tens = tenMillisecondEntries();
    ASSERT_EQ(tens.size(), 256u);
    EXPECT_EQ(tens[1], "10");
    EXPECT_EQ(tens.back(), "2550");
    const auto frequencies = frequencyEntries("Silence");
    ASSERT_EQ(frequencies.size(), 217u);
    EXPECT_EQ(frequencies[1], "400");
    EXPECT_EQ(frequencies.back(), "2550");

    // Every frequency entry stores the position of its own text among the tone codes.
    const auto codes = toneCodeTexts("Silence");
    ASSERT_EQ(codes.size(), 256u);
    // Round-trips every entry through its tone code and back, so the two translations stay exact
    // inverses.
    for (int entry = 0; entry < static_cast<int>(frequencies.size()); ++entry) {
        const int tone = toneOfFrequencyEntry(entry);
        EXPECT_EQ(codes[static_cast<std::size_t>(tone)], frequencies[static_cast<std::size_t>(entry)]) << entry;
        EXPECT_EQ(frequencyEntryOfTone(tone), entry);
    }
}

TEST(RogerBeepLists, StoredTonesWithoutAnOfferedFrequencyShowSilence) {
    struct Case {
        int tone;
        int entry;
    };
    // Each tone without an offered frequency maps to entry 0: codes 1 to 39, 256 and negative
    // values. Offered tones map to entry tone minus 39, for example 100 maps to 61.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{20, 0}, Case{39, 0}, Case{40, 1}, Case{100, 61},
                          Case{255, 216}, Case{256, 0}, Case{-5, 0}})
        EXPECT_EQ(frequencyEntryOfTone(c.tone), c.entry) << c.tone;
}

TEST_F(RogerBeepTest, TheLastValidPatternKeepsItsPassesAndStepsAndChannelsMoveOffInvalidOnes) {
    enum class Edit { kPassesOff, kFirstDurationOff };
    struct Case {
        const char* name;
        std::vector<int> valid;  // usable patterns before the edit
        bool twoSteps;           // pattern 3 has a second step
        Edit edit;
        bool stored;
        std::vector<int> entries;  // channels 201 ... 204, then the common channel
    };
    const Case cases[] = {
        {"only pattern 3 valid: passes off refused", {3}, false, Edit::kPassesOff, false, {3, 3, 3, 3, 3}},
        {"only pattern 3 valid: its only step off refused", {3}, false, Edit::kFirstDurationOff, false, {3, 3, 3, 3, 3}},
        {"patterns 3 and 5 valid: passes off, channels move to 5", {3, 5}, false, Edit::kPassesOff, true, {5, 5, 5, 5, 5}},
        {"patterns 3 and 5 valid: step off, channels move to 5", {3, 5}, false, Edit::kFirstDurationOff, true, {5, 5, 5, 5, 5}},
        {"only pattern 3 valid: one of two steps off keeps it valid", {3}, true, Edit::kFirstDurationOff, true, {3, 3, 3, 3, 3}},
        {"no pattern valid: nothing to keep", {}, true, Edit::kPassesOff, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so every pattern is reset before each one.
        for (RogerBeepPattern& p : record().rogerBeepPatterns) p = RogerBeepPattern{};
        for (int number : c.valid) makeValid(number, c.twoSteps);
        // With no valid pattern, pattern 3 still gets a step but keeps its zero pass count, so it
        // stays unusable.
        if (c.valid.empty()) pattern(3).steps[0] = {100, 10};
        referTo(3);
        editor.showPattern(3);
        // Cleared after showing, so only redraws caused by the edit are compared.
        redraws.clear();
        const RogerBeepPattern before = pattern(3);

        const bool stored = c.edit == Edit::kPassesOff ? editor.storePasses(0) : editor.storeDuration(0, 0);
        EXPECT_EQ(stored, c.stored);
        if (stored) {
            EXPECT_EQ(c.edit == Edit::kPassesOff ? pattern(3).repeatCount : pattern(3).steps[0].duration, 0);
            // An accepted edit redraws both pickers, showRB before showRBOpt.
            EXPECT_EQ(redraws, (std::vector<std::string>{"showRB", "showRBOpt"}));
        } else {
            // A refused edit leaves the pattern unchanged and redraws nothing.
            EXPECT_EQ(pattern(3), before);
            EXPECT_TRUE(redraws.empty());
        }
        // When pattern 3 becomes unusable, every reference moves to pattern 5. If no pattern is
        // usable, every reference becomes 0.
        EXPECT_EQ(channelEntries(), c.entries);
    }
}

TEST_F(RogerBeepTest, ShowingAPatternWritesBackValuesThatHaveNoEntry) {
    // Pattern 1 is made usable, so pattern 2 is not the last usable one and its values may be
    // written back.
    makeValid(1);
    pattern(2) = RogerBeepPattern{};
    pattern(2).repeatCount = 15;
    pattern(2).interval = 300;
    // Each out-of-range value is written back as 0 and shown as entry 0: 15 passes where the list
    // ends at 10, a pause of 300, tone 20 and a duration of 300. The limits 255 and 255 are kept.
    pattern(2).steps[0] = {20, 10};   // 200 Hz is not offered
    pattern(2).steps[1] = {150, 300};  // nor 3000 ms
    pattern(2).steps[2] = {255, 255};

    const PatternEntries shown = editor.showPattern(2);
    EXPECT_EQ(editor.current(), 2);
    EXPECT_EQ(shown.passes, 0);
    EXPECT_EQ(shown.pause, 0);
    EXPECT_EQ(shown.frequency[0], 0);
    EXPECT_EQ(shown.frequency[1], frequencyEntryOfTone(150));
    EXPECT_EQ(shown.duration[1], 0);
    EXPECT_EQ(shown.frequency[2], 216);
    EXPECT_EQ(shown.duration[2], 255);
    const RogerBeepPattern& p = pattern(2);
    EXPECT_EQ(p.repeatCount, 0);
    EXPECT_EQ(p.interval, 0);
    EXPECT_EQ(p.steps[0], (RogerBeepStep{0, 10}));
    EXPECT_EQ(p.steps[1], (RogerBeepStep{150, 0}));
    EXPECT_EQ(p.steps[2], (RogerBeepStep{255, 255}));
}

TEST_F(RogerBeepTest, ShowingTheLastValidPatternKeepsItsPassesThatHaveNoEntry) {
    // Pattern 4 is the only usable one. Showing it keeps its 15 passes although entry 0 is
    // displayed, while the tone without an entry is still cleared.
    pattern(4).repeatCount = 15;
    pattern(4).steps[5] = {20, 10};
    referTo(7);
    const PatternEntries shown = editor.showPattern(4);
    EXPECT_EQ(shown.passes, 0);
    EXPECT_EQ(pattern(4).repeatCount, 15);
    EXPECT_EQ(pattern(4).steps[5], (RogerBeepStep{0, 10}));
    // Showing repairs the references as every stored change does.
    EXPECT_EQ(channelEntries(), (std::vector<int>{4, 4, 4, 4, 4}));
}

TEST_F(RogerBeepTest, PauseAndFrequencyAreStoredAsChosen) {
    makeValid(6);
    editor.showPattern(6);
    editor.storePause(50);
    // storeFrequency takes a list entry and stores its tone code, so entry 161 stores tone 200 and
    // entry 0 stores tone 0.
    editor.storeFrequency(13, frequencyEntryOfTone(200));
    editor.storeFrequency(12, 0);
    EXPECT_EQ(pattern(6).interval, 50);
    EXPECT_EQ(pattern(6).steps[13].tone, 200);
    EXPECT_EQ(pattern(6).steps[12].tone, 0);
    // Both stores are accepted because pattern 6 stays usable after each edit.
    EXPECT_TRUE(editor.storeDuration(13, 255));
    EXPECT_EQ(pattern(6).steps[13].duration, 255);
    EXPECT_TRUE(editor.storePasses(10));
    EXPECT_EQ(pattern(6).repeatCount, 10);
}

TEST(RogerBeepGraph, BarsShareTheWidthByDurationAndRiseWithTheTone) {
    struct Case {
        const char* name;
        std::vector<RogerBeepStep> steps;
        std::vector<Bar> bars;
    };
    // A picture of 4100 × 1100 units: W = 4000, H = 1000, bars stand on y = 1050.
    const Case cases[] = {
        {"durations 10 and 30: a quarter and three quarters",
         {{128, 10}, {64, 30}},
         {{1, 50, 550, 1000, 500, BarColour::kRed}, {2, 1050, 800, 3000, 250, BarColour::kBlue}}},
        {"a step without duration is left out, the next keeps its number's colour",
         {{0, 10}, {200, 0}, {255, 10}},
         {{1, 50, 1050, 2000, 0, BarColour::kRed}, {3, 2050, 54, 2000, 996, BarColour::kRed}}},
        {"three equal steps round to the nearest unit",
         {{100, 5}, {100, 5}, {100, 5}},
         {{1, 50, 659, 1333, 391, BarColour::kRed},
          {2, 1383, 659, 1333, 391, BarColour::kBlue},
          {3, 2716, 659, 1333, 391, BarColour::kRed}}},
        {"no duration at all: nothing drawn", {{100, 0}}, {}},
    };
    for (const Case& c : cases) {
        RogerBeepPattern pattern;
        // Copies only the listed steps into a default pattern; the graph reads only the steps.
        for (std::size_t s = 0; s < c.steps.size(); ++s) pattern.steps[s] = c.steps[s];
        EXPECT_EQ(barGraph(pattern, 4100, 1100), c.bars) << c.name;
    }
}

}  // namespace
}  // namespace tovel
