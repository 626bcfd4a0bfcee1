// FrmResetMode on its own: the groups in use, what opening stores, choosing
// a group by its entry even where names repeat, VFO, and no group in use.
#include <QLabel>
#include <QPushButton>

#include "channels/group_settings.h"
#include "feature_windows_fixture.h"
#include "features/frm_reset_mode.h"

namespace tovel::testing {
namespace {

// The helpers set the in-use group flags, read and write the six mode values as three group and
// channel pairs, and build the expected channel lists.
class ResetModeWindow : public FeatureWindows {
protected:
    // All flags are cleared first, so only the listed groups are in use. Each number must be a
    // valid index into groupValid.
    void setGroupsInUse(std::initializer_list<int> groups) {
        record().groupValid.fill(0);
        for (int g : groups) record().groupValid[g] = 1;
    }
    void setPairs(std::array<int16_t, 6> pairs) { record().optFeatures.modeGroupChannel = pairs; }
    std::array<int16_t, 6> modePairs() { return record().optFeatures.modeGroupChannel; }
    // Builds the strings "1" to last, the text of the channel entries.
    QStringList channelNumbers(int last) {
        QStringList numbers;
        for (int k = 1; k <= last; ++k) numbers << QString::number(k);
        return numbers;
    }
};

TEST_F(ResetModeWindow, OpeningOffersTheGroupsInUseAndStoresThePairsItShows) {
    setGroupsInUse({0, 2});
    // Only groups 0 and 2 are in use. The first pair, group 1 and channel 45, has neither its
    // group in the list nor its channel among the 40 entries, so the window shows group "E" and
    // channel "1" and stores 0, 1. The other pairs stay as they are.
    setPairs({1, 45, 0, 7, 9, 3});
    FrmResetMode* window = Open<FrmResetMode>();
    EXPECT_EQ(window->windowTitle(), "E31000");
    EXPECT_EQ(Child<QLabel>(window, "Label1_23")->text(), "E16509");
    EXPECT_EQ(Child<QLabel>(window, "Label1_24")->text(), "E16510");
    EXPECT_EQ(Child<QPushButton>(window, "CommandClose")->text(), "E9023");
    EXPECT_TRUE(Child<QPushButton>(window, "CommandHelp")->isHidden());

    EXPECT_EQ(entriesOf(portCombo(window, 23)), (QStringList{"E", "PL"}));
    EXPECT_EQ(portCombo(window, 23)->currentText(), "E");
    EXPECT_EQ(entriesOf(portCombo(window, 24)), channelNumbers(40));
    EXPECT_EQ(portCombo(window, 24)->currentText(), "1");
    EXPECT_EQ(modePairs(), (std::array<int16_t, 6>{0, 1, 0, 7, 9, 3}));
}

TEST_F(ResetModeWindow, AChosenGroupIsStoredEvenWhenAnotherGroupCarriesItsName) {
    setPairs({0, 12, 0, 1, 9, 1});
    FrmResetMode* window = Open<FrmResetMode>();
    QComboBox* group = portCombo(window, 23);
    // In the default document every group is in use. Names repeat, and VFO is the fourteenth
    // entry, at index 13.
    EXPECT_EQ(entriesOf(group), (QStringList{"E", "UK", "PL", "EC", "PL", "U-EU", "U-UK", "E", "A", "B", "C", "D",
                                           "E", "VFO"}));
    // Entry 4 stores group 4 rather than group 2, the first group named "PL", and channel 12 is
    // kept.
    pickEntry(group, 4);  // the second "PL"
    EXPECT_EQ(modePairs()[0], 4);
    EXPECT_EQ(modePairs()[1], 12);
    EXPECT_EQ(group->currentIndex(), 4);
    EXPECT_EQ(portCombo(window, 24)->currentText(), "12");

    // Entry 29 stores channel 30.
    pickEntry(portCombo(window, 24), 29);
    EXPECT_EQ(modePairs()[1], 30);

    // ReShowInit rebuilds the lists but keeps entry 4, not the first entry with the same name.
    window->ReShowInit();
    EXPECT_EQ(group->currentIndex(), 4) << "showing again keeps the chosen group";
    EXPECT_EQ(modePairs()[0], 4);
}

TEST_F(ResetModeWindow, TheVfoGroupLeavesOnlyChannelOne) {
    setPairs({5, 33, 0, 1, 9, 1});
    FrmResetMode* window = Open<FrmResetMode>();
    // Choosing VFO, group 13, leaves one channel entry, and the stored channel drops from 33 to 1.
    pickEntry(portCombo(window, 23), 13);
    EXPECT_EQ(portCombo(window, 23)->currentText(), "VFO");
    EXPECT_EQ(entriesOf(portCombo(window, 24)), QStringList{"1"});
    EXPECT_EQ(modePairs()[0], 13);
    EXPECT_EQ(modePairs()[1], 1);
}

// With no group in use, the group list is empty and group 0 is stored. Channel 33 is kept, the
// second pair changes from 4, 50 to 0, 1, and the third stays 9, 1.
TEST_F(ResetModeWindow, WithNoGroupInUseTheGroupListIsEmptyAndGroupZeroIsStored) {
    setGroupsInUse({});
    setPairs({5, 33, 4, 50, 9, 1});
    FrmResetMode* window = Open<FrmResetMode>();
    EXPECT_EQ(portCombo(window, 23)->count(), 0);
    EXPECT_EQ(portCombo(window, 23)->currentIndex(), -1);
    EXPECT_EQ(entriesOf(portCombo(window, 24)), channelNumbers(40));
    EXPECT_EQ(portCombo(window, 24)->currentText(), "33");
    EXPECT_EQ(modePairs(), (std::array<int16_t, 6>{0, 33, 0, 1, 9, 1}));
}

TEST_F(ResetModeWindow, ShowingAgainFollowsTheGroupsInUse) {
    setPairs({2, 8, 2, 8, 9, 1});
    FrmResetMode* window = Open<FrmResetMode>();
    // Clearing groups 0 and 2 while the window is open leaves it showing group 2 until ReShowInit
    // runs.
    ASSERT_TRUE(setGroupValid(record(), 0, false));
    ASSERT_TRUE(setGroupValid(record(), 2, false));
    // On showing again, the stored group 2 is no longer in use. Both pairs move from group 2 to
    // group 1, "UK", the first group in use, and channel 8 is kept.
    window->ReShowInit();
    EXPECT_EQ(portCombo(window, 23)->itemText(0), "UK");
    EXPECT_EQ(portCombo(window, 23)->currentText(), "UK");
    EXPECT_EQ(modePairs(), (std::array<int16_t, 6>{1, 8, 1, 8, 9, 1}));
}

}  // namespace
}  // namespace tovel::testing
