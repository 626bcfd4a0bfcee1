/*
 * Checks ChannelStore::SetChannelValue, through which a grid edit (group, position, field id,
 * text) reaches the working document. The store finds or creates the channel at GroupBase(group)
 * plus position, parses the text for the field, and applies the frequency, tone, power and lockout
 * rules. It then calls the registered views in a fixed order. CheckEmergencyChannels and
 * RepairRogerBeepEntries are covered too. The fixture records each view call as a string, so both
 * the calls and their order are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_ids.h"
#include "channels/channel_store.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

// A session with a store whose views write what they were asked to redraw.
class ChannelStoreTest : public ::testing::Test, protected testing::PromptFixture {
protected:
    // Each callback is held by a Registration in views; clearing that list disconnects them, as
    // the last test shows.
    ChannelStoreTest() {
        auto& v = store.views();
        views.push_back(v.reShowGrid.set([this](int n) { calls.push_back("reShowGrid " + std::to_string(n)); }));
        views.push_back(v.setGridEditData.set(
            [this](bool g) { calls.push_back(std::string("setGridEditData ") + (g ? "1" : "0")); }));
        views.push_back(v.reshowByCh.set([this] { calls.push_back("reshowByCh"); }));
        views.push_back(v.showRB.set([this] { calls.push_back("showRB"); }));
        views.push_back(v.showRBOpt.set([this] { calls.push_back("showRBOpt"); }));
    }

    Document& doc() { return session.working; }
    // After recording a failure, the helper falls back to slot 0, so the caller still gets a
    // reference and the test goes on.
    ChannelRecord& channel(int number) {
        auto position = FindChannel(doc(), number);
        EXPECT_TRUE(position.has_value()) << "channel " << number;
        return doc().slots[position.value_or(0)];
    }
    void addChannelAt(int number, const char* rx = "27.615") {
        // An ASSERT here ends only this helper, not the test that calls it.
        ASSERT_TRUE(NewChannel(doc(), number, rx, session.band));
    }
    void showGroup(int group) { doc().record.optFeatures.currentGroup = static_cast<int16_t>(group); }

    DocumentSession session;
    ChannelStore store{session, messages};
    std::vector<std::string> calls;
    std::vector<Registration> views;  // the open views
};

TEST_F(ChannelStoreTest, TypingIntoAnEmptyPositionCreatesTheChannel) {
    // Group 5 position 1 is channel 201, appended after channel 3 in slot 1.
    showGroup(5);
    addChannelAt(3);
    store.SetChannelValue(5, 1, field::kRxFrequency, "27.61999");

    ASSERT_EQ(doc().count(), 2);
    const ChannelRecord& created = doc().slots[1];
    EXPECT_EQ(created.channelNumber, 201);
    EXPECT_EQ(created.rxFrequency.trimmed(), "02761500");  // snapped to the raster
    // A new channel gets roger-beep entry 1 and no tones, and its offset field holds seven NUL
    // bytes.
    EXPECT_EQ(created.rogerBeepEntry, 1);
    EXPECT_EQ(created.rxTone, 0);
    EXPECT_EQ(created.txTone, 0);
    EXPECT_EQ(created.offsetFrequency.raw(), std::string(7, '\0'));
    // The by-channel view is called first, then the changed grid row, then the edit-data refresh.
    EXPECT_EQ(calls, (std::vector<std::string>{"reshowByCh", "reShowGrid 201", "setGridEditData 1"}));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelStoreTest, VfoAndMemoryGroupsNumberFrom521) {
    // Group 13 has the single position 521 and group 14 starts at 522, so its position 8 is 529.
    // Positions past a group's end and position 0 create nothing, while group 0 position 40 is
    // channel 40.
    showGroup(13);
    store.SetChannelValue(13, 1, field::kRxFrequency, "27.0");
    store.SetChannelValue(13, 2, field::kRxFrequency, "27.0");  // group 13 has one position
    showGroup(14);
    store.SetChannelValue(14, 1, field::kRxFrequency, "27.0");
    store.SetChannelValue(14, 8, field::kRxFrequency, "27.0");
    store.SetChannelValue(14, 9, field::kRxFrequency, "27.0");
    store.SetChannelValue(0, 40, field::kRxFrequency, "27.0");
    store.SetChannelValue(0, 0, field::kRxFrequency, "27.0");
    std::vector<int> numbers;
    for (int i = 0; i < doc().count(); ++i) numbers.push_back(doc().slots[i].channelNumber);
    EXPECT_EQ(numbers, (std::vector<int>{521, 522, 529, 40}));
}

// Typed text is held inside the band with a warning, "31" to the top edge and "abc" to the bottom
// edge, then snapped. Group 6 keeps a ...125 frequency that group 3 moves to the 5 kHz raster.
TEST_F(ChannelStoreTest, TypedReceiveFrequencyIsCheckedAgainstTheBandOfTheShownGroup) {
    struct Case {
        int shownGroup;
        const char* typed;
        const char* stored;
        std::vector<int> messages;
    };
    const std::vector<Case> cases = {
        {3, "31", "03010500", {text_id::kFrequencyClamped}},
        {3, "abc", "02561500", {text_id::kFrequencyClamped}},
        {3, "25.615", "02561500", {}},
        {3, "27.60125", "02760000", {}},
        {6, "27.60125", "02760125", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " shown group " + std::to_string(c.shownGroup));
        prompt.clear();
        // Setting channelCount to 0 starts each case without channels, so the edit creates the
        // channel at position 4.
        doc().record.channelCount = 0;
        showGroup(c.shownGroup);
        store.SetChannelValue(c.shownGroup, 4, field::kRxFrequency, c.typed);
        EXPECT_EQ(channel(GroupBase(c.shownGroup) + 4).rxFrequency.trimmed(), c.stored);
        EXPECT_EQ(prompt.ids(), c.messages);
    }
}

TEST_F(ChannelStoreTest, FixedPlanChannelsKeepTheirReceiveFrequency) {
    addChannelAt(35, "27.355");
    addChannelAt(120, "27.355");
    addChannelAt(121, "27.355");
    addChannelAt(135, "27.355");
    showGroup(3);
    // Edits address channels by the group passed, not the shown one. Group 0 position 35 and group
    // 2 position 40 are fixed-plan channels 35 and 120, which keep their frequency, while 121 and
    // 135 in group 3 take the typed one.
    store.SetChannelValue(0, 35, field::kRxFrequency, "27.015");
    store.SetChannelValue(2, 40, field::kRxFrequency, "27.015");
    store.SetChannelValue(3, 1, field::kRxFrequency, "27.015");
    store.SetChannelValue(3, 15, field::kRxFrequency, "27.015");
    EXPECT_EQ(channel(35).rxFrequency.trimmed(), "02735500");
    EXPECT_EQ(channel(120).rxFrequency.trimmed(), "02735500");
    EXPECT_EQ(channel(121).rxFrequency.trimmed(), "02701500");
    EXPECT_EQ(channel(135).rxFrequency.trimmed(), "02701500");
}

TEST_F(ChannelStoreTest, ClearingTheReceiveFrequencyDeletesAllButTheLastChannel) {
    for (int n = 121; n <= 130; ++n) addChannelAt(n);
    showGroup(3);
    store.SetChannelValue(3, 7, field::kRxFrequency, "");
    // Clearing the frequency deletes channel 127 and the later slots move down one, so 128 now
    // sits in slot 6.
    EXPECT_EQ(doc().count(), 9);
    EXPECT_FALSE(FindChannel(doc(), 127).has_value());
    EXPECT_EQ(FindChannel(doc(), 128), 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"reshowByCh", "reShowGrid 127", "setGridEditData 1"}));

    for (int n : {121, 122, 123, 124, 125, 126, 128, 129}) store.SetChannelValue(3, n - 120, field::kRxFrequency, "");
    ASSERT_EQ(doc().count(), 1);
    // The last remaining channel is not deleted and keeps its frequency.
    store.SetChannelValue(3, 10, field::kRxFrequency, "");
    EXPECT_EQ(doc().count(), 1);
    EXPECT_EQ(channel(130).rxFrequency.trimmed(), "02761500");
}

TEST_F(ChannelStoreTest, EmergencyPositionsFollowTheirChannels) {
    for (int n : {83, 92, 95, 123}) addChannelAt(n);
    auto& emergency = doc().record.optFeatures.emergencyChannels;
    // Entries are indexed by group and hold two positions within it: group 2 positions 3 and 12
    // are channels 83 and 92.
    emergency[2] = {3, 12};
    emergency[3] = {3, 9};  // channel 129 does not exist, but group 3 is not edited
    showGroup(2);

    store.SetChannelValue(2, 3, field::kRxFrequency, "");
    // Deleting channel 83 clears only the pair member that named its position.
    EXPECT_EQ(emergency[2], (GroupPair{0, 12}));
    store.SetChannelValue(2, 15, field::kRxFrequency, "27.5");  // a change elsewhere in the group
    EXPECT_EQ(emergency[2], (GroupPair{0, 12}));
    EXPECT_EQ(emergency[3], (GroupPair{3, 9}));

    // Positions outside 1..40 do not name a channel of the group.
    emergency[2] = {41, -1};
    // CheckEmergencyChannels looks at the shown group; 41 and -1 are both outside 1..40 and become
    // 0.
    store.CheckEmergencyChannels();
    EXPECT_EQ(emergency[2], (GroupPair{0, 0}));

    // Groups 13 and 14 have no emergency channels.
    showGroup(13);
    store.CheckEmergencyChannels();
    EXPECT_EQ(emergency[3], (GroupPair{3, 9}));
}

TEST_F(ChannelStoreTest, ValuesForMissingChannelsAreDropped) {
    addChannelAt(201);
    const Document before = doc();
    // All these edits target position 2, where no channel exists; none of them creates a channel
    // or changes the record.
    for (int id : {1, 2, 4, 5, 7, 11, 23, 29}) store.SetChannelValue(5, 2, id, id == 1 ? "" : "1");
    store.SetChannelValue(5, 1, 3, "ABC");   // the name column stores nothing
    store.SetChannelValue(5, 1, 45, "1");    // nor does "ECHO"
    store.SetChannelValue(5, 1, 99, "1");
    EXPECT_EQ(doc().record, before.record);
    EXPECT_EQ(doc().slots, before.slots);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelStoreTest, ToneChoicesAreCoupled) {
    addChannelAt(201);
    ChannelRecord& ch = channel(201);
    ch.busyLockout = 2;

    // A channel with neither tone set copies the first tone to both sides; after that, each side
    // changes alone.
    store.SetChannelValue(5, 1, field::kRxTone, "12");  // first tone goes to both sides
    EXPECT_EQ(ch.rxTone, 12);
    EXPECT_EQ(ch.txTone, 12);
    store.SetChannelValue(5, 1, field::kRxTone, "60");  // later changes are one-sided
    EXPECT_EQ(ch.rxTone, 60);
    EXPECT_EQ(ch.txTone, 12);
    EXPECT_EQ(ch.busyLockout, 2);
    store.SetChannelValue(5, 1, field::kRxTone, "0");   // tone lockout needs a decode tone
    EXPECT_EQ(ch.rxTone, 0);
    EXPECT_EQ(ch.txTone, 12);
    EXPECT_EQ(ch.busyLockout, 1);

    store.SetChannelValue(5, 1, field::kTxTone, "0");
    store.SetChannelValue(5, 1, field::kTxTone, "200");  // neither side set: both follow
    EXPECT_EQ(ch.rxTone, 200);
    EXPECT_EQ(ch.txTone, 200);
    store.SetChannelValue(5, 1, field::kTxTone, "3");
    EXPECT_EQ(ch.rxTone, 200);
    EXPECT_EQ(ch.txTone, 3);

    // Indexes outside the tone list are not stored.
    store.SetChannelValue(5, 1, field::kRxTone, "265");
    store.SetChannelValue(5, 1, field::kTxTone, "-1");
    EXPECT_EQ(ch.rxTone, 200);
    EXPECT_EQ(ch.txTone, 3);
}

TEST_F(ChannelStoreTest, OptionalSignallingDropsToneLockoutWithoutDecodeTone) {
    addChannelAt(201);
    ChannelRecord& ch = channel(201);
    ch.busyLockout = 2;
    ch.rxTone = 5;
    // Changing optional signalling reruns the lockout rule: with a decode tone busyLockout 2
    // stays, without one it falls to 1.
    store.SetChannelValue(5, 1, field::kOptionalSignalling, "1");
    EXPECT_EQ(ch.optionalSignalling, 1);
    EXPECT_EQ(ch.busyLockout, 2);
    ch.rxTone = 0;
    store.SetChannelValue(5, 1, field::kOptionalSignalling, "0");
    EXPECT_EQ(ch.optionalSignalling, 0);
    EXPECT_EQ(ch.busyLockout, 1);
}

TEST_F(ChannelStoreTest, TransmitSideAsOffsetOrAsFrequency) {
    addChannelAt(201, "27.615");
    ChannelRecord& ch = channel(201);
    // Offset mode is the default: the transmit text is a signed offset, with + giving direction 2
    // and - giving direction 1.
    EXPECT_TRUE(store.usesOffset());

    store.SetChannelValue(5, 1, field::kTransmit, "+0.1");
    EXPECT_EQ(ch.offsetFrequency.trimmed(), "0010000");
    EXPECT_EQ(ch.shiftDirection, 2);

    store.SetChannelValue(5, 1, field::kTransmit, "-0.00625");  // 6.25 kHz below
    EXPECT_EQ(ch.offsetFrequency.trimmed(), "0000625");
    EXPECT_EQ(ch.shiftDirection, 1);
    EXPECT_EQ(ch.rxStepClass, 0);
    // Going 6.25 kHz below puts the transmit side on the 6.25 kHz raster while receive stays on 5
    // kHz.
    EXPECT_EQ(ch.txStepClass, 1);

    store.setUseOffset(false);
    // In frequency mode the absolute transmit frequency is turned back into offset and direction:
    // 27.515 is 0.1 MHz below 27.615.
    store.SetChannelValue(5, 1, field::kTransmit, "27.515");
    EXPECT_EQ(ch.offsetFrequency.trimmed(), "0010000");
    EXPECT_EQ(ch.shiftDirection, 1);
    EXPECT_TRUE(prompt.asked.empty());

    // An absolute transmit frequency is held inside the band, then snapped.
    store.SetChannelValue(5, 1, field::kTransmit, "31");
    EXPECT_EQ(prompt.ids(), std::vector<int>{text_id::kFrequencyClamped});
    // "31" is held at the band top, 30.105, which is 2.49 MHz above receive.
    EXPECT_EQ(ch.offsetFrequency.trimmed(), "0249000");
    EXPECT_EQ(ch.shiftDirection, 2);

    // The text the editor shows already: nothing is rewritten.
    ch.txStepClass = 7;
    store.SetChannelValue(5, 1, field::kTransmit, "30.10500");
    EXPECT_EQ(ch.txStepClass, 7);
    store.setUseOffset(true);
    store.SetChannelValue(5, 1, field::kTransmit, "+2.49000");
    EXPECT_EQ(ch.txStepClass, 7);
}

// A transmit edit classifies both sides, but moves the receive frequency only
// where the receive rules would not have taken it for that channel.
TEST_F(ChannelStoreTest, TransmitEditsKeepAReceiveFrequencyTheChannelMayHave) {
    struct Case {
        const char* what;
        int number;
        const char* rx;  // as stored
        const char* rxAfter;
    };
    const std::vector<Case> cases = {
        {"fixed plan (UK) channel", 35, "27.60125", "02760125"},
        {"last fixed plan channel", 120, "27.60125", "02760125"},
        {"...125 in group 6", 245, "27.60125", "02760125"},
        {"...125 in the VFO group", 521, "27.60125", "02760125"},
        {"...125 in group 5 goes to the raster", 205, "27.60125", "02760000"},
        {"off the rasters in group 6", 246, "27.6013", "02760000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addChannelAt(c.number, c.rx);
        // Numbers up to 520 lie in group (n - 1) / 40, and 521 counts as group 13; k is the
        // position within the group.
        const int group = c.number <= 520 ? (c.number - 1) / 40 : 13;
        showGroup(group);
        const int k = c.number - GroupBase(group);
        store.SetChannelValue(group, k, field::kTransmit, "+0.1");
        const ChannelRecord& ch = channel(c.number);
        // A transmit edit leaves a receive frequency the channel may hold, and moves it only where
        // receive rules would; the receive class still becomes 0.
        EXPECT_EQ(ch.rxFrequency.trimmed(), c.rxAfter);
        EXPECT_EQ(ch.shiftDirection, 2);
        EXPECT_EQ(ch.rxStepClass, 0);
        store.SetChannelValue(group, k, field::kTransmit, "0");
        EXPECT_EQ(ch.rxFrequency.trimmed(), c.rxAfter) << "simplex again";
        EXPECT_EQ(ch.shiftDirection, 0);
    }
}

// Each plain field, found by its id, takes a whole 16-bit number. "-3.7" is cut to -3, while
// "40000" (above the int16_t range), "abc" and "" are ignored. Comparing whole records shows no
// other field changes.
TEST_F(ChannelStoreTest, PlainFieldsTakeSixteenBitNumbers) {
    using M = int16_t ChannelRecord::*;
    struct Case {
        int id;
        M member;
    };
    const Case cases[] = {
        {7, &ChannelRecord::scanSkip},
        {9, &ChannelRecord::channelSpacing},
        {10, &ChannelRecord::pttId},
        {11, &ChannelRecord::busyLockout},
        {12, &ChannelRecord::reverseTalkaroundMode},
        {13, &ChannelRecord::pttIdBeginCode},
        {14, &ChannelRecord::scramble},
        {15, &ChannelRecord::txInhibit},
        {16, &ChannelRecord::talkaround},
        {17, &ChannelRecord::reverse},
        {18, &ChannelRecord::whisper},
        {19, &ChannelRecord::compander},
        {21, &ChannelRecord::signallingLogic},
        {22, &ChannelRecord::pttIdEndCode},
        {23, &ChannelRecord::rogerBeepEntry},
        {24, &ChannelRecord::squelchMode},
        {25, &ChannelRecord::modulation},
        {26, &ChannelRecord::amPowerLevel},
        {27, &ChannelRecord::fmPowerLevel},
        {28, &ChannelRecord::pttIdCallCode},
        {29, &ChannelRecord::repeaterOffset},
        {30, &ChannelRecord::tsqMode},
        {31, &ChannelRecord::highFmPower},
        {37, &ChannelRecord::rxExpand},
        {38, &ChannelRecord::txCompress},
        {39, &ChannelRecord::nbAnl},
        {40, &ChannelRecord::attenuator},
        {41, &ChannelRecord::hiCut},
        {42, &ChannelRecord::amFmLock},
        {43, &ChannelRecord::amPowerLock},
        {44, &ChannelRecord::fmPowerLock},
        {46, &ChannelRecord::highFmPowerLock},
        {47, &ChannelRecord::amPower4wAllowed},
        {48, &ChannelRecord::amPower15wAllowed},
        {49, &ChannelRecord::fmPower4wAllowed},
        {50, &ChannelRecord::fmPower15wAllowed},
        {51, &ChannelRecord::fmPower55wAllowed},
        {52, &ChannelRecord::repeaterEnable},
        {53, &ChannelRecord::rogerBeepLock},
    };
    addChannelAt(201);
    ChannelRecord& ch = channel(201);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ChannelRecord expected = ch;
        expected.*c.member = 2;
        store.SetChannelValue(5, 1, c.id, "2");
        EXPECT_EQ(ch, expected);
        expected.*c.member = -3;
        store.SetChannelValue(5, 1, c.id, "-3.7");  // fraction cut
        EXPECT_EQ(ch, expected);
        for (const char* bad : {"40000", "abc", ""}) store.SetChannelValue(5, 1, c.id, bad);
        EXPECT_EQ(ch, expected);
    }
    const ChannelRecord before = ch;
    // These ids, among them the name and echo columns and ids outside the table, change nothing.
    for (int id : {3, 6, 20, 32, 33, 34, 35, 36, 45, 54, 0, 55, -4}) store.SetChannelValue(5, 1, id, "1");
    EXPECT_EQ(ch, before);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelStoreTest, RogerBeepEntriesAreRepaired) {
    // Patterns are indexed from 0 and entries from 1, so patterns[2] is entry 3.
    auto& patterns = doc().record.rogerBeepPatterns;
    patterns[2].repeatCount = 1;
    patterns[2].steps[0].duration = 10;  // entry 3
    patterns[4].repeatCount = 1;
    patterns[4].steps[5].duration = 10;  // entry 5
    patterns[6].repeatCount = 1;         // entry 7: no step
    const std::vector<int> entries = {1, 3, 5, 0, 9, 7};
    for (size_t i = 0; i < entries.size(); ++i) {
        // The fixture's document starts empty, so channels 201..206 land in slots 0..5 in this
        // order.
        addChannelAt(201 + static_cast<int>(i));
        doc().slots[i].rogerBeepEntry = static_cast<int16_t>(entries[i]);
    }
    doc().record.optFeatures.commonChannel.rogerBeepEntry = 2;

    store.RepairRogerBeepEntries();
    std::vector<int> repaired;
    for (int i = 0; i < doc().count(); ++i) repaired.push_back(doc().slots[i].rogerBeepEntry);
    // Usable entries 3 and 5 are kept. Entries 1, 9 and 7, and even 0 for none, become 3, the
    // first usable entry, as does the common channel's entry 2.
    EXPECT_EQ(repaired, (std::vector<int>{3, 3, 5, 3, 3, 3}));
    EXPECT_EQ(doc().record.optFeatures.commonChannel.rogerBeepEntry, 3);
    // Each of the two roger-beep views is told once, however many channels were repaired.
    EXPECT_EQ(calls, (std::vector<std::string>{"showRB", "showRBOpt"}));

    // With no usable entry left every channel refers to none.
    patterns[2].repeatCount = 0;
    patterns[4].repeatCount = 0;
    store.RepairRogerBeepEntries();
    EXPECT_EQ(channel(202).rogerBeepEntry, 0);
    EXPECT_EQ(doc().record.optFeatures.commonChannel.rogerBeepEntry, 0);
}

TEST_F(ChannelStoreTest, ClosedViewsAreNotCalled) {
    // With the registrations destroyed, the store still edits the document but calls no view.
    views.clear();
    addChannelAt(201);
    store.SetChannelValue(5, 1, field::kRxFrequency, "");
    store.SetChannelValue(5, 2, field::kRxFrequency, "27.0");
    store.RepairRogerBeepEntries();
    EXPECT_TRUE(FindChannel(doc(), 202).has_value());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tovel
