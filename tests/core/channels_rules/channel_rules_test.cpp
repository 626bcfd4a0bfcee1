/*
 * Checks the channel editor rules, which work out which values a ChannelRecord may offer from its
 * allowed flags and tones. AM offers levels 0 and 1 and FM offers 0 to 2. When no level is
 * allowed, level 0 (4 W) is offered. ApplyEditorRules returns the offered choices and also
 * rewrites stored values that are no longer offered. Other tests cover the key filters, the
 * roger-beep choice list and which groups follow the fixed plan.
 */
#include <gtest/gtest.h>

#include <vector>

#include "channels/channel_rules.h"

namespace tovel {
namespace {

TEST(PowerChoices, OfferTheAllowedLevelsAndFourWattsWhenNoneIs) {
    struct Case {
        int am4, am15, fm4, fm15, fm55;
        std::vector<int> am, fm;
    };
    // Trace for the third case: only the AM 15 W flag and the FM 55 W flag are set, so AM offers
    // {1} and FM offers {2}.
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
        EXPECT_EQ(AmPowerChoices(ch), c.am);
        EXPECT_EQ(FmPowerChoices(ch), c.fm);
    }
}

TEST(ApplyEditorRules, ALevelNoLongerAllowedBecomesTheFirstAllowed) {
    struct Case {
        int fm15, fm55, storedFm, shownFm;
    };
    // Trace for the last case: only 55 W is allowed, so a stored 1 (15 W) becomes 2. The 4 W flags
    // are left at their defaults, which leaves 4 W not allowed. In every case the AM level 0
    // therefore moves to 1, the only AM level allowed.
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
        ch.amPower15wAllowed = 1;
        ch.amPowerLevel = 0;
        ApplyEditorRules(ch);
        EXPECT_EQ(ch.fmPowerLevel, c.shownFm);
        EXPECT_EQ(ch.amPowerLevel, 1);
    }
}

TEST(ApplyEditorRules, ToneLockoutNeedsTheDecidingTone) {
    struct Case {
        int rxTone, txTone, reverse, busy;
        int busyAfter;
        std::vector<int> offered;
    };
    // The deciding tone is rxTone unless reverse is set, in which case it is txTone. Lockout value
    // 2 is offered only when that tone is non-zero. A stored 2 that is not offered drops to 1, and
    // a stored 0 stays 0.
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
        const EditorChoices choices = ApplyEditorRules(ch);
        EXPECT_EQ(ch.busyLockout, c.busyAfter);
        EXPECT_EQ(choices.busyLockout, c.offered);
    }
}

TEST(ShownChoice, StoredValueWhenOfferedElseTheFirst) {
    // The stored value is kept when the list holds it, otherwise the first entry is used. An empty
    // list gives nullopt.
    EXPECT_EQ(ShownChoice({0, 1, 2}, 2), 2);
    EXPECT_EQ(ShownChoice({1, 2}, 0), 1);
    EXPECT_EQ(ShownChoice({}, 0), std::nullopt);
}

TEST(RogerBeepChoices, NoneAndTheUsableEntries) {
    DocumentRecord record;
    // Entries are numbered from 1 and use pattern entry-1. An entry is usable only with a non-zero
    // repeat count and at least one step with a duration.
    for (int entry : {2, 5, 8}) {
        record.rogerBeepPatterns[entry - 1].repeatCount = 1;
        record.rogerBeepPatterns[entry - 1].steps[3].duration = 10;
    }
    record.rogerBeepPatterns[3].repeatCount = 1;  // entry 4 repeats but has no step
    // 0 always leads the list as the "none" choice. Entry 4 is left out because it has no step.
    EXPECT_EQ(RogerBeepChoices(record), (std::vector<int>{0, 2, 5, 8}));
}

TEST(KeyFilters, FrequencyAndChannelNameFields) {
    // The second argument allows a sign ('+' or '-') in addition to the digits and '.' that are
    // always taken. Exponent letters and separators are always refused.
    for (char32_t c : {U'0', U'7', U'.'}) EXPECT_TRUE(FrequencyCharAccepted(c, false));
    for (char32_t c : {U'+', U'-', U',', U'e', U' ', U'\u00b7'}) EXPECT_FALSE(FrequencyCharAccepted(c, false));
    EXPECT_TRUE(FrequencyCharAccepted(U'+', true));
    EXPECT_TRUE(FrequencyCharAccepted(U'-', true));
    EXPECT_FALSE(FrequencyCharAccepted(U'e', true));

    EXPECT_EQ(ChannelNameChar(U'q'), 'Q');
    EXPECT_EQ(ChannelNameChar(U'4'), '4');
    EXPECT_EQ(ChannelNameChar(U'-'), std::nullopt);
}

TEST(FixedPlanGroup, GroupsZeroToTwo) {
    // Only groups 0 to 2 follow the fixed plan, the same groups that groupNameEditable refuses.
    EXPECT_TRUE(FixedPlanGroup(0));
    EXPECT_TRUE(FixedPlanGroup(2));
    EXPECT_FALSE(FixedPlanGroup(3));
    EXPECT_FALSE(FixedPlanGroup(13));
}

}  // namespace
}  // namespace tovel
