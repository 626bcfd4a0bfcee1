/*
 * Checks the channel rule functions. It covers how frequency notes become prompts, and which power
 * levels and busy-lockout values the editor offers. It also covers how a stored value outside the
 * offer is replaced, roger-beep entry choices, per-key filters for frequency and name fields, and
 * the fixed-plan group test. The rest covers ClassifySteps, which snaps receive and transmit
 * frequencies onto one of three rasters and records which one in the step-class fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/text_ids.h"
#include "channels/channel_rules.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

const BandLimits kBand = ParseBandLimits("25.615 - 30.105 MHz");

class ChannelRulesTest : public ::testing::Test, protected testing::PromptFixture {};

TEST_F(ChannelRulesTest, FrequencyNotesBecomeTheirMessagesInOrder) {
    // Each notNumeric note becomes its own plain OK prompt without a text id. These come before
    // the clamped-frequency warning for the out-of-band note.
    showFreqNotes(messages, {.notNumeric = 2, .outOfBand = 1});
    ASSERT_EQ(prompt.asked.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(prompt.asked[i].textId, 0);
        EXPECT_EQ(prompt.asked[i].text, "Not IsNumeric");
        EXPECT_EQ(prompt.asked[i].buttons, Buttons::Ok);
    }
    EXPECT_EQ(prompt.asked[2].textId, text_id::kFrequencyClamped);
    EXPECT_EQ(prompt.asked[2].icon, Icon::Exclamation);
    EXPECT_EQ(prompt.asked[2].buttons, Buttons::Ok);
    prompt.clear();
    // With no notes, shownText only returns the text and asks nothing.
    EXPECT_EQ(shownText(messages, {"27.61500", {}}), "27.61500");
    EXPECT_TRUE(prompt.asked.empty());
}


// AM levels are 0 for 4 W and 1 for 15 W, and FM adds 2 for 55 W. Each list holds the allowed
// levels in order, and 4 W alone is offered when none is allowed.
TEST(PowerChoices, OfferTheAllowedLevelsAndFourWattsWhenNoneIs) {
    struct Case {
        int am4, am15, fm4, fm15, fm55;
        std::vector<int> am, fm;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, {0}, {0}},
        {1, 1, 1, 1, 1, {0, 1}, {0, 1, 2}},
        {0, 1, 0, 0, 1, {1}, {2}},
        {1, 0, 0, 1, 0, {0}, {1}},
    };
    for (const Case& c : cases) {
        ChannelRecord ch;
        ch.amPower4wAllowed = c.am4;
        ch.amPower15wAllowed = c.am15;
        ch.fmPower4wAllowed = c.fm4;
        ch.fmPower15wAllowed = c.fm15;
        ch.fmPower55wAllowed = c.fm55;
        EXPECT_EQ(amPowerChoices(ch), c.am);
        EXPECT_EQ(fmPowerChoices(ch), c.fm);
    }
}

// A stored level outside the offered list becomes the first offered one: with only 55 W allowed, a
// stored 15 W (1) becomes 2.
TEST(applyEditorRules, ALevelNoLongerAllowedBecomesTheFirstAllowed) {
    struct Case {
        int fm15, fm55, storedFm, shownFm;
    };
    const std::vector<Case> cases = {
        {0, 0, 2, 0},  // nothing allowed: 4 W
        {1, 1, 2, 2},  // allowed: kept
        {1, 1, 0, 1},  // 4 W not allowed: 15 W
        {0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        ChannelRecord ch;
        ch.fmPower15wAllowed = c.fm15;
        ch.fmPower55wAllowed = c.fm55;
        ch.fmPowerLevel = c.storedFm;
        // The AM side allows only 15 W here, so its stored 0 becomes 1 in every case.
        ch.amPower15wAllowed = 1;
        ch.amPowerLevel = 0;
        applyEditorRules(ch);
        EXPECT_EQ(ch.fmPowerLevel, c.shownFm);
        EXPECT_EQ(ch.amPowerLevel, 1);
    }
}

// Busy lockout 2 is kept and offered only when the deciding tone is set: the receive tone
// normally, the encode tone when reverse is on. Otherwise 2 falls back to 1 and only 0 and 1 are
// offered; a stored 0 stays.
TEST(applyEditorRules, ToneLockoutNeedsTheDecidingTone) {
    struct Case {
        int rxTone, txTone, reverse, busy;
        int busyAfter;
        std::vector<int> offered;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 2, 1, {0, 1}},
        {5, 0, 0, 2, 2, {0, 1, 2}},
        {0, 5, 0, 2, 1, {0, 1}},     // the encode tone decides only when reversed
        {0, 5, 1, 2, 2, {0, 1, 2}},
        {5, 0, 1, 2, 1, {0, 1}},
        {0, 0, 0, 0, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        ChannelRecord ch;
        ch.rxTone = c.rxTone;
        ch.txTone = c.txTone;
        ch.reverse = c.reverse;
        ch.busyLockout = c.busy;
        const EditorChoices choices = applyEditorRules(ch);
        EXPECT_EQ(ch.busyLockout, c.busyAfter);
        EXPECT_EQ(choices.busyLockout, c.offered);
    }
}

TEST(shownChoice, StoredValueWhenOfferedElseTheFirst) {
    EXPECT_EQ(shownChoice({0, 1, 2}, 2), 2);
    EXPECT_EQ(shownChoice({1, 2}, 0), 1);
    // An empty offer gives no value at all.
    EXPECT_EQ(shownChoice({}, 0), std::nullopt);
}

// An entry is usable when it repeats and at least one of its steps has a duration; step 3 shows
// that later steps count too. Entries are 1-based, so entry 2 is rogerBeepPatterns[1], and 0 for
// none leads the list.
TEST(rogerBeepChoices, NoneAndTheUsableEntries) {
    DocumentRecord record;
    for (int entry : {2, 5, 8}) {
        record.rogerBeepPatterns[entry - 1].repeatCount = 1;
        record.rogerBeepPatterns[entry - 1].steps[3].duration = 10;
    }
    record.rogerBeepPatterns[3].repeatCount = 1;  // entry 4 repeats but has no step
    EXPECT_EQ(rogerBeepChoices(record), (std::vector<int>{0, 2, 5, 8}));
}

TEST(KeyFilters, FrequencyAndChannelNameFields) {
    // Without the second argument, signs are refused. A comma is written as the point, and
    // letters, blanks and other symbols give 0.
    for (char32_t c : {U'0', U'7', U'.'}) EXPECT_EQ(frequencyFieldChar(c, false), c);
    EXPECT_EQ(frequencyFieldChar(U',', false), U'.');  // a decimal comma is written as the point
    for (char32_t c : {U'+', U'-', U'e', U' ', U'\u00b7'}) EXPECT_EQ(frequencyFieldChar(c, false), 0U);
    EXPECT_EQ(frequencyFieldChar(U'+', true), U'+');
    EXPECT_EQ(frequencyFieldChar(U'-', true), U'-');
    EXPECT_EQ(frequencyFieldChar(U'e', true), 0U);

    // Names take letters upper-cased and digits; other characters give no value.
    EXPECT_EQ(channelNameChar(U'q'), 'Q');
    EXPECT_EQ(channelNameChar(U'4'), '4');
    EXPECT_EQ(channelNameChar(U'-'), std::nullopt);
}

TEST(fixedPlanGroup, GroupsZeroToTwo) {
    EXPECT_TRUE(fixedPlanGroup(0));
    EXPECT_TRUE(fixedPlanGroup(2));
    EXPECT_FALSE(fixedPlanGroup(3));
    EXPECT_FALSE(fixedPlanGroup(13));
}

// The inputs come first, then the expected receive frequency, step classes, offset and direction
// after ClassifySteps.
struct StepCase {
    const char* rx;
    uint8_t direction;
    const char* offset;
    const char* newRx;
    int16_t rxClass;
    int16_t txClass;
    const char* newOffset;
    uint8_t newDirection;
};

// Frequencies count 10 Hz units, so a 25 kHz block is 2500 counts. It is split into steps of 500
// (5 kHz, class 0), 625 (6.25 kHz, class 1) or 833 (8.33 kHz, class 2) from the band start; +2499
// moves to the block edge +2500 yet keeps class 2. The transmit side, receive plus or minus the
// offset, is classified the same way and the offset rewritten, so 100 below becomes 500.
TEST_F(ChannelRulesTest, ClassifyStepsSnapsToTheThreeRasters) {
    // The band starts at count 2561500; offsets below are counted from there.
    const StepCase cases[] = {
        {"02761500", 0, "0000000", "02761500", 0, 0, "0000000", 0},
        {"02562125", 0, "0000000", "02562125", 1, 1, "0000000", 0},  // +625: 6.25 kHz
        {"02562333", 0, "0000000", "02562333", 2, 2, "0000000", 0},  // +833: 8.33 kHz
        {"02563166", 0, "0000000", "02563166", 2, 2, "0000000", 0},  // +1666
        {"02563999", 0, "0000000", "02564000", 2, 2, "0000000", 0},  // +2499 up to the block
        {"02561600", 0, "0000000", "02561500", 0, 0, "0000000", 0},  // +100 down to 5 kHz
        {"02760125", 0, "0000000", "02760000", 0, 0, "0000000", 0},  // ...125 has no exception here
        {"02761500", 2, "0010000", "02761500", 0, 0, "0010000", 2},
        {"02761500", 2, "0000625", "02761500", 0, 1, "0000625", 2},
        {"02761500", 1, "0000100", "02761500", 0, 0, "0000500", 1},  // 27.614 down to 27.610
        {"02561500", 2, "0002499", "02561500", 0, 2, "0002500", 2},  // transmit at +2499
        {"02562333", 2, "0000833", "02562333", 2, 2, "0000833", 2},
        {"02561600", 2, "0010000", "02561500", 0, 0, "0010000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rx) + " shift " + std::to_string(c.direction) + " " + c.offset);
        ChannelRecord ch;
        ch.rxFrequency = c.rx;
        ch.shiftDirection = c.direction;
        ch.offsetFrequency = c.offset;
        // Both classes start at 9, so every case shows them written.
        ch.rxStepClass = ch.txStepClass = 9;
        // In-band frequencies, on or off a raster, give no notes.
        EXPECT_TRUE(ClassifySteps(ch, kBand).empty());
        EXPECT_EQ(ch.rxFrequency.trimmed(), c.newRx);
        EXPECT_EQ(ch.rxStepClass, c.rxClass);
        EXPECT_EQ(ch.txStepClass, c.txClass);
        EXPECT_EQ(ch.offsetFrequency.trimmed(), c.newOffset);
        EXPECT_EQ(ch.shiftDirection, c.newDirection);
    }
}

// An empty, all-F or non-digit receive frequency leaves the whole record untouched, even its
// off-raster offset and its classes.
TEST_F(ChannelRulesTest, ClassifyStepsLeavesAChannelWithoutFrequencyAlone) {
    for (const char* rx : {"", "FFFFFFFF", "02X61500"}) {
        ChannelRecord ch;
        ch.rxFrequency = rx;
        ch.shiftDirection = 2;
        ch.offsetFrequency = "0010033";
        ch.rxStepClass = ch.txStepClass = 7;
        const ChannelRecord before = ch;
        EXPECT_TRUE(ClassifySteps(ch, kBand).empty());
        EXPECT_EQ(ch, before) << rx;
    }
}

}  // namespace
}  // namespace tovel
