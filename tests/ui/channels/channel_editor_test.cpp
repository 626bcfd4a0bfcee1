// The channel editor on the channel the grid points at: which controls it
// offers, what a click stores, and how it moves the grid along.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "channel_windows_fixture.h"

#include "base/text_ids.h"

namespace tovel::testing {
namespace {

using EditorTest = ChannelWindows;

// Reads every entry of a picker in order, so one comparison checks both which entries are offered
// and their order; a picker with no entries gives an empty list.
QStringList entriesOf(const QComboBox* picker) {
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i) entries << picker->itemText(i);
    return entries;
}

TEST_F(EditorTest, WithNoFmLevelAllowedOnlyFourWattsIsOfferedAndStored) {
    // Factory mode has to be on, because FactoryRowsAreShownOnlyInFactoryMode shows that Combo2_15
    // and Check1_21 are hidden without it.
    settings.factoryMode = true;
    ChannelRecord& ch = addChannel(121);
    ch.fmPower4wAllowed = ch.fmPower15wAllowed = ch.fmPower55wAllowed = 1;
    ch.fmPowerLevel = 2;
    openGrid();
    openEditor();
    auto* fm = Child<QComboBox>(editor, "Combo2_15");
    EXPECT_EQ(entriesOf(fm), (QStringList{"E15504", "E15505", "E15508"}));
    EXPECT_EQ(fm->currentText(), "E15508");

    // Each click toggles one box once. Afterwards only the first entry is left, so the stored
    // level drops from 2 to 0, the index of that sole entry.
    for (const char* box : {"Check1_21", "Check1_20", "Check1_19"}) QTest::mouseClick(Child<QCheckBox>(editor, box), Qt::LeftButton);
    EXPECT_EQ(Channel(121)->fmPower55wAllowed, 0);
    EXPECT_EQ(entriesOf(fm), (QStringList{"E15504"}));
    EXPECT_EQ(fm->currentText(), "E15504");
    EXPECT_EQ(Channel(121)->fmPowerLevel, 0);
}

TEST_F(EditorTest, FactoryRowsAreShownOnlyInFactoryMode) {
    addChannel(121);
    // Each pass builds a new editor through showEditor and deletes it at the end, so the second
    // pass reads the factory flag afresh.
    for (bool factory : {false, true}) {
        settings.factoryMode = factory;
        editing->showEditor();
        editor = editing->editor.get();
        for (const char* name : {"Combo2_11", "Combo2_14", "Combo2_15", "Check1_23", "Check1_24", "Check1_21"})
            EXPECT_EQ(Child<QWidget>(editor, name)->isVisible(), factory) << name;
        EXPECT_TRUE(Child<QWidget>(editor, "Combo2_13")->isVisible());
        delete editor;
    }
}

TEST_F(EditorTest, ClearingRepeaterEnableDisablesTheRepeaterPickerAndKeepsItsValue) {
    ChannelRecord& ch = addChannel(125);
    ch.repeaterEnable = 1;
    ch.repeaterOffset = 2;
    openGrid();
    // Group 3 is shown, whose row n holds channel 120 + n, so row 5 is channel 125.
    clickCell(5, 1);
    openEditor();
    auto* rep = Child<QComboBox>(editor, "Combo2_17");
    EXPECT_TRUE(rep->isEnabled());
    EXPECT_EQ(rep->currentText(), "-100K");

    QTest::mouseClick(Child<QCheckBox>(editor, "Check1_22"), Qt::LeftButton);
    EXPECT_EQ(Channel(125)->repeaterEnable, 0);
    EXPECT_FALSE(rep->isEnabled());
    // Only the picker is disabled; the offset stays stored at 2, the value it showed as -100K.
    EXPECT_EQ(Channel(125)->repeaterOffset, 2);
}

TEST_F(EditorTest, FixedPlanGroupsHaveAGreyedReceiveFieldAndNoRepeater) {
    struct Case {
        int group;
        int channel;
        bool rxEditable;
        bool repeaterShown;
    };
    addChannel(41);
    addChannel(201);
    openGrid();
    openEditor();
    // Group 1 holds channel 41 and group 5 channel 201, each at position 1 (40 × group +
    // position), so picking the group puts the editor on that channel.
    for (const Case& c : {Case{1, 41, false, false}, Case{5, 201, true, true}}) {
        pickEntry(Child<QComboBox>(editor, "Combo4"), c.group);
        auto* rx = Child<QLineEdit>(editor, "Text1");
        // Both channels were added without a frequency, so the same text is expected in each
        // group; only the field's enabling differs.
        EXPECT_EQ(rx->text(), "27.62500") << c.channel;
        EXPECT_EQ(rx->isEnabled(), c.rxEditable) << c.channel;
        EXPECT_EQ(rx->toolTip(), c.rxEditable ? "" : "E9142") << c.channel;
        EXPECT_EQ(Child<QWidget>(editor, "Combo2_17")->isVisible(), c.repeaterShown) << c.channel;
        EXPECT_EQ(Child<QWidget>(editor, "Check1_22")->isVisible(), c.repeaterShown) << c.channel;
    }
}

TEST_F(EditorTest, ScanBoxOfTheVfoChannelIsCheckedAndCannotBeChanged) {
    openGrid();
    openEditor();
    // Entry 13 is the VFO group, whose single row is channel 521; that channel exists without
    // addChannel, as the grid test's list {1, 521, 126} shows.
    pickEntry(Child<QComboBox>(editor, "Combo4"), 13);
    auto* scan = Child<QCheckBox>(editor, "Check1_0");
    EXPECT_TRUE(scan->isChecked());
    EXPECT_FALSE(scan->isEnabled());
    QTest::mouseClick(scan, Qt::LeftButton);
    EXPECT_EQ(Channel(521)->scanSkip, 0);
}

TEST_F(EditorTest, DecodeToneOffTurnsToneLockoutIntoCarrier) {
    ChannelRecord& ch = addChannel(121);
    ch.rxTone = ch.txTone = 12;
    ch.busyLockout = 2;
    openGrid();
    openEditor();
    auto* busy = Child<QComboBox>(editor, "Combo2_6");
    EXPECT_EQ(busy->count(), 3);
    EXPECT_EQ(busy->currentIndex(), 2);

    QTest::keyClick(Child<QComboBox>(editor, "Combo2_0"), Qt::Key_Home);  // OFF
    EXPECT_EQ(Channel(121)->rxTone, 0);
    EXPECT_EQ(Channel(121)->txTone, 12);
    // Only the decode side is cleared. Without a decode tone the lockout list keeps two entries,
    // so the stored 2 is moved to 1, the last of them.
    EXPECT_EQ(Channel(121)->busyLockout, 1);
    EXPECT_EQ(entriesOf(busy), (QStringList{"E15030", "E15031"}));
    EXPECT_EQ(busy->currentText(), "E15031");
    EXPECT_EQ(gridCell(1, 4), "E14013");  // the grid's decode column follows
}

TEST_F(EditorTest, PickingBusyLockoutStoresThePositionInTheFullList) {
    ChannelRecord& ch = addChannel(121);
    ch.rxTone = 3;
    openGrid();
    openEditor();
    // With decode tone 3 the full list of three is offered, so index 2 is stored as it is, and
    // Combo3 shows the same index.
    pickEntry(Child<QComboBox>(editor, "Combo2_6"), 2);
    EXPECT_EQ(Channel(121)->busyLockout, 2);
    EXPECT_EQ(Child<QComboBox>(editor, "Combo3")->currentIndex(), 2);
}

TEST_F(EditorTest, AnotherGroupInTheEditorSwitchesTheGrid) {
    addChannel(525);
    openGrid();
    clickCell(7, 1);
    openEditor();
    pickEntry(Child<QComboBox>(editor, "Combo4"), 14);
    EXPECT_EQ(Child<QComboBox>(grid, "Combo7")->currentText(), "14");
    EXPECT_EQ(gridTable()->rowCount(), 8);
    EXPECT_EQ(entriesOf(Child<QComboBox>(editor, "Combo1")),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));

    // Picking a position moves the grid's cursor along.
    pickEntry(Child<QComboBox>(editor, "Combo1"), 3);
    EXPECT_EQ(cursorCell().first, 4);
    EXPECT_EQ(Child<QLineEdit>(editor, "Text1")->text(), "27.62500");  // channel 525
}

TEST_F(EditorTest, TheEditorFollowsTheGridsCursor) {
    addChannel(125);
    openGrid();
    openEditor();
    clickCell(5, 4);
    // Clicking a cell while the editor is open moves the editor to that row; channel 125 exists,
    // so its controls are enabled.
    EXPECT_EQ(Child<QComboBox>(editor, "Combo1")->currentText(), "5");
    EXPECT_TRUE(Child<QWidget>(editor, "Combo2_0")->isEnabled());
    clickCell(6, 1);
    EXPECT_EQ(Child<QComboBox>(editor, "Combo1")->currentText(), "6");
    EXPECT_FALSE(Child<QWidget>(editor, "Combo2_0")->isEnabled());  // no channel 126
    EXPECT_FALSE(Child<QWidget>(editor, "Check1_9")->isEnabled());
}

TEST_F(EditorTest, FrequencyOutsideTheBandShowsOneMessageAndTheClampedValue) {
    openGrid();
    openEditor();
    // Index 4 is position 5 of group 3, where no channel exists yet; typing a frequency there
    // creates channel 125.
    pickEntry(Child<QComboBox>(editor, "Combo1"), 4);
    auto* rx = Child<QLineEdit>(editor, "Text1");
    ASSERT_TRUE(rx->isEnabled());
    typeInto(rx, "25.1");
    pressEnter(rx);
    // Dropping focus after Enter checks that leaving the field does not commit again: exactly one
    // message is expected.
    rx->clearFocus();
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kFrequencyClamped}));
    EXPECT_EQ(prompt.texts.at(0), "E9021\n\nE9140 25.10000\nE9141 25.615 - 30.105 MHz");
    EXPECT_EQ(rx->text(), "25.61500");
    ASSERT_NE(Channel(125), nullptr);
    // The record holds the clamped frequency as eight digits with the point dropped and a leading
    // zero: 25.61500 becomes 02561500.
    EXPECT_EQ(Channel(125)->rxFrequency.trimmed(), "02561500");
    EXPECT_EQ(gridCell(5, 1), "25.61500");
    EXPECT_TRUE(Child<QWidget>(editor, "Combo2_0")->isEnabled());
}

TEST_F(EditorTest, AClosedEditorIsNoLongerReachedByTheStore) {
    addChannel(125);
    openGrid();
    clickCell(5, 1);
    openEditor();
    auto* rx = Child<QLineEdit>(editor, "Text1");
    ASSERT_EQ(rx->text(), "27.62500");
    QPointer<FrmCHInfoEdit> closed = editor;
    QTest::mouseClick(Child<QPushButton>(editor, "CommandClose"), Qt::LeftButton);
    EXPECT_EQ(editing->editor.get(), nullptr);

    // Closed, not yet deleted: the grid's change does not redraw it.
    clearAndType(gridText1(), "27.5");
    pressEnter(gridText1());
    EXPECT_EQ(gridCell(5, 1), "27.50000");
    ASSERT_FALSE(closed.isNull());
    EXPECT_EQ(rx->text(), "27.62500");

    // Deleted: nothing of it stays registered, and later changes reach only the grid.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());
    // Both view hooks of the store test false, so nothing is left there that points into the
    // deleted editor.
    EXPECT_FALSE(store->views().setGridEditData);
    EXPECT_FALSE(store->views().showRB);
    clickCell(5, 1);
    clearAndType(gridText1(), "27.4");
    pressEnter(gridText1());
    // This store pass reaches the views, run after the editor is gone; the grid cell must still
    // show the new value.
    store->RepairRogerBeepEntries();
    EXPECT_EQ(gridCell(5, 1), "27.40000");
}

}  // namespace
}  // namespace tovel::testing
