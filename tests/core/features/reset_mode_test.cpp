/*
 * Checks the reset-mode helpers, which work on the six int16 values in
 * optFeatures.modeGroupChannel. These hold one group and channel pair per ResetMode. The E pair is
 * read from indices 0 and 1. Group numbers 0 to 12 take their labels from the record, 13 is VFO,
 * 14 is MEM and anything past that gets an empty label. ReShowInit moves each pair onto a group
 * and channel that its mode's list can offer, and the choose functions write single values into a
 * pair.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "document/defaults.h"
#include "features/reset_mode.h"

namespace tovel {
namespace {

class ResetModeTest : public ::testing::Test {
protected:
    // Every case starts from the defaults, applied with a fixed date so the defaults stay the same
    // on every run.
    ResetModeTest() { applyDefaults(session, CivilDate{2026, 12, 12}); }
    DocumentRecord& record() { return session.working.record; }
    void setGroupsInUse(std::initializer_list<int> groups) {
        record().groupValid.fill(0);
        for (int g : groups) record().groupValid[g] = 1;
    }
    // The array is copied whole, so every case sets all three pairs at once.
    void setPairs(std::array<int16_t, 6> pairs) { record().optFeatures.modeGroupChannel = pairs; }
    std::array<int16_t, 6> modePairs() { return record().optFeatures.modeGroupChannel; }

    DocumentSession session;
};

TEST_F(ResetModeTest, LabelsAreTheGroupNamesThenVfoAndMem) {
    EXPECT_EQ(resetGroupLabel(record(), 0), "E");
    EXPECT_EQ(resetGroupLabel(record(), 5), "U-EU");
    EXPECT_EQ(resetGroupLabel(record(), 13), "VFO");
    EXPECT_EQ(resetGroupLabel(record(), 14), "MEM");
    EXPECT_EQ(resetGroupLabel(record(), 15), "");
    setGroupsInUse({0, 2, 13});
    // E and Normal offer exactly the groups marked in use, here including VFO at 13.
    EXPECT_EQ(resetModeGroups(record(), ResetMode::E), (std::vector<int>{0, 2, 13}));
    EXPECT_EQ(resetModeGroups(record(), ResetMode::Normal), (std::vector<int>{0, 2, 13}));
    // Extended ignores the in-use flags and always offers groups 8 to 13.
    EXPECT_EQ(resetModeGroups(record(), ResetMode::Extended), (std::vector<int>{8, 9, 10, 11, 12, 13}));
}

TEST_F(ResetModeTest, ShowingThePairsStoresWhatTheListsCanShow) {
    struct Case {
        const char* what;
        std::vector<int> inUse;
        std::array<int16_t, 6> before;
        std::array<int16_t, 6> after;
    };
    // Worked example from the first case: group 1 is not in use, so the E pair moves to group 0
    // and channel 45 becomes 1. Channel 0 also becomes 1, and a group outside the list, such as -1
    // or 14 for E and Normal or 20 for Extended, moves to the first group offered: 3 or 8 here.
    const std::vector<Case> cases = {
        {"group 1 not in use, channel 45", {0, 2}, {1, 45, 2, 7, 9, 3}, {0, 1, 2, 7, 9, 3}},
        {"group 1 not in use, channel 7 kept", {0, 2}, {1, 7, 0, 40, 8, 40}, {0, 7, 0, 40, 8, 40}},
        {"VFO has channel 1 only", {0, 13}, {13, 5, 13, 1, 13, 0}, {13, 1, 13, 1, 13, 1}},
        {"no channel chosen yet", {0}, {0, 0, 0, 0, 9, 0}, {0, 1, 0, 1, 9, 1}},
        {"no group in use, channel of group 0 kept", {}, {4, 33, 3, 41, 2, 5}, {0, 33, 0, 1, 8, 5}},
        {"MEM and numbers outside the groups", {3, 4}, {14, 3, -1, 3, 20, 3}, {3, 3, 3, 3, 8, 3}},
    };
    for (const Case& c : cases) {
        record().groupValid.fill(0);
        for (int g : c.inUse) record().groupValid[g] = 1;
        setPairs(c.before);
        ReShowInit(record());
        EXPECT_EQ(modePairs(), c.after) << c.what;
    }
}

// Choosing a group leaves the channel at 12, and a later ReShowInit keeps group 4, so the choice
// is stored by number and not looked up by name.
TEST_F(ResetModeTest, AGroupIsChosenByNumberEvenWhenAnotherCarriesItsName) {
    // Groups 2 and 4 are both named "PL", groups 0, 7 and 12 "E".
    setPairs({0, 12, 0, 1, 9, 1});
    chooseResetGroup(record(), ResetMode::E, 4);
    EXPECT_EQ(resetGroup(record(), ResetMode::E), 4);
    EXPECT_EQ(resetChannel(record(), ResetMode::E), 12);
    chooseResetGroup(record(), ResetMode::Extended, 12);
    ReShowInit(record());
    EXPECT_EQ(resetGroup(record(), ResetMode::E), 4) << "showing keeps the chosen group";
    EXPECT_EQ(resetGroup(record(), ResetMode::Extended), 12);
}

// On VFO, which offers only channel 1, choosing channel 2 stores 0. The channel stays at 8 after
// the group changes from 14 to 3, because group 3 also has a channel 8.
TEST_F(ResetModeTest, ChoosingAChannelStoresItsPosition) {
    setPairs({13, 1, 0, 1, 9, 1});
    chooseResetChannel(record(), ResetMode::E, 1);
    EXPECT_EQ(resetChannel(record(), ResetMode::E), 1);
    chooseResetChannel(record(), ResetMode::E, 2);
    EXPECT_EQ(resetChannel(record(), ResetMode::E), 0) << "VFO has no channel 2";
    chooseResetGroup(record(), ResetMode::Normal, 14);
    chooseResetChannel(record(), ResetMode::Normal, 8);
    EXPECT_EQ(resetChannel(record(), ResetMode::Normal), 8);
    chooseResetGroup(record(), ResetMode::Normal, 3);
    EXPECT_EQ(resetChannel(record(), ResetMode::Normal), 8) << "group 3 has a channel 8 too";
}

}  // namespace
}  // namespace tovel
