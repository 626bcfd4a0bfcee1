/*
 * Exercises the optional-feature controls: how stored values map to list positions and check
 * boxes, how SaveOptFeat writes a choice into its field, the common channel's power rules, the
 * decode tone and busy-lockout texts, the power-on message form and the common roger-beep choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/defaults.h"
#include "features/opt_features.h"

namespace tovel {
namespace {

using namespace opt_control;

TEST(TimeoutTimer, ShowsTheNearestEntryOfFifteenSecondsAndStoresIndexTimesFifteen) {
    const std::vector<ListEntry> entries = optFeatureEntries(kTimeoutTimer);
    // 41 entries: entry 0 carries a text id and no literal, then 15 to 600 seconds in steps of 15.
    ASSERT_EQ(entries.size(), 41u);
    EXPECT_EQ(entries[0], (ListEntry{16040, ""}));
    EXPECT_EQ(entries[1].literal, "15");
    EXPECT_EQ(entries[40].literal, "600");

    struct Case {
        int seconds;
        int shown;  // a position past entry 40 shows entry 0
    };
    // The shown index is seconds divided by 15, rounded to the nearest: 4 gives 0, 8 gives 1, 605
    // gives 40, 608 and 610 give 41, past the last entry, and -8 gives -1.
    for (const Case c : {Case{0, 0}, {4, 0}, {8, 1}, {600, 40}, {605, 40}, {608, 41}, {610, 41}, {-8, -1}}) {
        DocumentRecord record;
        record.optFeatures.timeoutTimerSeconds = static_cast<int16_t>(c.seconds);
        EXPECT_EQ(storedIndex(record, kTimeoutTimer), c.shown) << c.seconds;
        EXPECT_EQ(record.optFeatures.timeoutTimerSeconds, c.seconds) << "showing keeps the stored value";
    }
    DocumentRecord record;
    // Index 40 stores 40 × 15 = 600 seconds.
    EXPECT_TRUE(SaveOptFeat(record, kTimeoutTimer, 40));
    EXPECT_EQ(record.optFeatures.timeoutTimerSeconds, 600);
    // -1 means no entry chosen; the stored 600 stays.
    EXPECT_FALSE(SaveOptFeat(record, kTimeoutTimer, -1)) << "no entry chosen";
    EXPECT_EQ(record.optFeatures.timeoutTimerSeconds, 600);
}

TEST(SaveOptFeat, EachControlStoresIntoItsOwnField) {
    struct Case {
        int control;
        int value;
        int stored;
        int (*read)(const DocumentRecord&);
    };
    // Each case gives the control, the value saved, the value the field then holds and a reader
    // for that field. For kFm55wAllowed a saved 5 reads back as 1.
    const std::vector<Case> cases = {
        {kDisplayMode, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.displayMode; }},
        {kScanMode, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.scanMode; }},
        {kScanResume, 2, 2, [](const DocumentRecord& r) -> int { return r.optFeatures.scanResumeIndex; }},
        {kKeyBeep, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.keyBeep; }},
        {kTuningStep, 3, 3, [](const DocumentRecord& r) -> int { return r.optFeatures.tuningStepIndex; }},
        {kEchoLock, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.echoLock; }},
        {kEcho, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.echo; }},
        {kRogerBeepFunction, 1, 1, [](const DocumentRecord& r) -> int { return r.rogerBeepFunction; }},
        {kCommonData, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonDataEnabled; }},
        {kEncodeTone, 77, 77, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.txTone; }},
        {kTsq, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.tsqMode; }},
        {kBusyLockout, 2, 2, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.busyLockout; }},
        {kModulation, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.modulation; }},
        {kRepeaterOffset, 2, 2,
         [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.repeaterOffset; }},
        {kAmPower, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.amPowerLevel; }},
        {kFmPower, 2, 2, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.fmPowerLevel; }},
        {kNbAnl, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.nbAnl; }},
        {kAmFmLock, 1, 1, [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.amFmLock; }},
        {kRepeaterEnable, 1, 1,
         [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.repeaterEnable; }},
        {kAm4wAllowed, 1, 1,
         [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.amPower4wAllowed; }},
        {kFm55wAllowed, 5, 1,
         [](const DocumentRecord& r) -> int { return r.optFeatures.commonChannel.fmPower55wAllowed; }},
    };
    for (const Case& c : cases) {
        DocumentRecord record;
        DocumentRecord expected = record;
        ASSERT_TRUE(SaveOptFeat(record, c.control, c.value)) << c.control;
        EXPECT_EQ(c.read(record), c.stored) << c.control;
        // Nothing else moved: writing the old value back gives the record it was.
        SaveOptFeat(record, c.control, c.read(expected));
        EXPECT_EQ(record, expected) << c.control;
    }
    DocumentRecord record;
    const DocumentRecord before = record;
    // These ids are not handled by SaveOptFeat. Among them are check-box ids counted from kCheck
    // and the power-on message. Each returns false and the record is left unchanged.
    for (int control : {10, 16, 28, kCheck + 6, kCheck + 13, kCheck + 24, kPowerOnMessage})
        EXPECT_FALSE(SaveOptFeat(record, control, 1)) << control;
    EXPECT_EQ(record, before);
}

TEST(storedCheck, OnlyOneShowsChecked) {
    DocumentRecord record;
    // Only a stored 1 shows as checked; 0, 2 and -1 all show unchecked.
    for (const auto& [value, checked] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        record.optFeatures.commonDataEnabled = static_cast<int16_t>(value);
        EXPECT_EQ(storedCheck(record, kCommonData), checked) << value;
    }
    // Each query answers only for its own kind of control and gives nullopt for the other kind.
    EXPECT_EQ(storedCheck(record, kDisplayMode), std::nullopt);
    EXPECT_EQ(storedIndex(record, kCommonData), std::nullopt);
}

TEST(PowerRules, AStoredLevelThatIsNotOfferedBecomesTheFirstOffered) {
    struct Case {
        const char* what;
        int am4, am15, amStored;
        int fm4, fm15, fm55, fmStored;
        std::vector<int> am, fm;
        int amShown, fmShown;
    };
    // A level is offered only when its allowance is set, and {0} is offered when none is. A stored
    // level outside the offered list becomes the first offered one. With FM 55 W not allowed,
    // stored 2 becomes 0; with only the upper levels, stored 0 becomes 1.
    const std::vector<Case> cases = {
        {"both AM allowances cleared", 0, 0, 1, 1, 1, 1, 2, {0}, {0, 1, 2}, 0, 2},
        {"FM 55 W not allowed", 1, 1, 1, 1, 1, 0, 2, {0, 1}, {0, 1}, 1, 0},
        {"only the upper levels", 0, 1, 0, 0, 1, 1, 0, {1}, {1, 2}, 1, 1},
        {"level outside the full list", 1, 1, 7, 1, 0, 0, -3, {0, 1}, {0}, 0, 0},
        {"nothing allowed at all", 0, 0, 0, 0, 0, 0, 1, {0}, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        ChannelRecord common;
        common.amPower4wAllowed = c.am4;
        common.amPower15wAllowed = c.am15;
        common.amPowerLevel = c.amStored;
        common.fmPower4wAllowed = c.fm4;
        common.fmPower15wAllowed = c.fm15;
        common.fmPower55wAllowed = c.fm55;
        common.fmPowerLevel = c.fmStored;
        // The rules return the offered levels and correct the stored level in place.
        EXPECT_EQ(applyAmPowerRule(common), c.am) << c.what;
        EXPECT_EQ(applyFmPowerRule(common), c.fm) << c.what;
        EXPECT_EQ(common.amPowerLevel, c.amShown) << c.what;
        EXPECT_EQ(common.fmPowerLevel, c.fmShown) << c.what;
    }
}

TEST(CommonDecodeTone, DecodeOffTurnsSquelchOnToneBackAndTouchesNothingElse) {
    struct Case {
        int tone, squelchBefore, squelchAfter;
        bool changed;
    };
    // Decode tone 0 turns squelch mode 1 back to 0. The result reports that reset, not the tone:
    // tone 12 replaces 5 yet returns false.
    for (const Case c : {Case{0, 1, 0, true}, {0, 0, 0, false}, {0, 2, 2, false}, {12, 1, 1, false}}) {
        ChannelRecord common;
        common.rxTone = 5;
        common.txTone = 0;
        common.busyLockout = 2;
        common.squelchMode = static_cast<int16_t>(c.squelchBefore);
        EXPECT_EQ(setCommonDecodeTone(common, c.tone), c.changed);
        EXPECT_EQ(common.rxTone, c.tone);
        EXPECT_EQ(common.squelchMode, c.squelchAfter);
        EXPECT_EQ(common.txTone, 0) << "the encode tone does not follow";
        EXPECT_EQ(common.busyLockout, 2) << "busy lockout keeps its value";
    }
    // The list at load ends with a different text id from the one offered when the third choice is
    // enabled. Without that choice only two texts remain.
    EXPECT_EQ(busyLockoutTextsAtLoad(), (std::vector<int>{15030, 15031, 15033}));
    EXPECT_EQ(busyLockoutTexts(true), (std::vector<int>{15030, 15031, 15032}));
    EXPECT_EQ(busyLockoutTexts(false), (std::vector<int>{15030, 15031}));
}

TEST(PowerOnMessage, IsCutAtItsFirstNulAndPaddedWithBlanks) {
    struct Case {
        std::string stored;
        std::string normal;
    };
    // Text after the first NUL is dropped and the message is refilled with blanks to 16. A message
    // with no NUL is left alone and reports no change, so bytes above 127 survive.
    const std::vector<Case> cases = {
        {std::string("AB") + std::string(14, '\0'), "AB              "},
        {std::string("        tq2751 \0", 16), "        tq2751  "},
        {std::string("AB\0CD           ", 16), "AB              "},
        {"HELLO WORLD     ", "HELLO WORLD     "},
        {std::string(16, '\0'), std::string(16, ' ')},
        {"\xC4\xE3\xBA\xC3" + std::string(12, ' '), "\xC4\xE3\xBA\xC3" + std::string(12, ' ')},
    };
    for (const Case& c : cases) {
        OptFeatures features;
        features.powerOnMessage.assign(c.stored);
        EXPECT_EQ(normalisePowerOnMessage(features), c.stored != c.normal);
        EXPECT_EQ(features.powerOnMessage.raw(), c.normal);
    }
}

TEST(CommonRogerBeep, OffersTheUsablePatternsAndShowsTheStoredOneWhenUsable) {
    DocumentSession session;
    // Defaults are applied first, then every pattern is cleared. No pattern is usable until
    // makeUsable gives it a repeat count and a nonzero duration on its fourth step.
    applyDefaults(session, CivilDate{2026, 12, 12});
    DocumentRecord& record = session.working.record;
    for (auto& pattern : record.rogerBeepPatterns) pattern = RogerBeepPattern{};
    auto makeUsable = [&](int entry) {
        // Entries are numbered from 1, patterns are indexed from 0.
        record.rogerBeepPatterns[entry - 1].repeatCount = 1;
        record.rogerBeepPatterns[entry - 1].steps[3].duration = 10;
    };
    // With no usable pattern there are no choices and nothing to show.
    EXPECT_TRUE(commonRogerBeepChoices(record).empty());
    EXPECT_EQ(commonRogerBeepShown(record), std::nullopt);
    makeUsable(3);
    makeUsable(5);
    struct Case {
        int stored, shown;
    };
    // A usable stored entry shows as itself. Any other, including 0 and the out-of-range 9, shows
    // the first usable entry, 3.
    for (const Case c : {Case{5, 5}, {3, 3}, {1, 3}, {0, 3}, {9, 3}}) {
        record.optFeatures.commonChannel.rogerBeepEntry = static_cast<int16_t>(c.stored);
        EXPECT_EQ(commonRogerBeepChoices(record), (std::vector<int>{3, 5}));
        EXPECT_EQ(commonRogerBeepShown(record), c.shown) << c.stored;
        EXPECT_EQ(record.optFeatures.commonChannel.rogerBeepEntry, c.stored) << "showing stores nothing";
    }
}

}  // namespace
}  // namespace tovel
