// The channel grid driven by mouse and keyboard: which cell the cursor may
// enter, where Enter leads, what a typed or cleared frequency does, and the
// group settings above the table.
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QTest>

#include "base/text_ids.h"
#include "channel_windows_fixture.h"
#include "document/channel_table.h"

namespace tovel::testing {
namespace {

using GridTest = ChannelWindows;

// Group 0 already holds channel 1, so its receive cell is locked; group 3 has channel 121 at row
// 1, whose cell opens Text1.
TEST_F(GridTest, ReceiveCellOfAnExistingChannelOfTheFixedPlansCannotBeEntered) {
    struct Case {
        int group;
        int expectedCol;
        const char* expectedEditor;
    };
    addChannel(121);  // group 3, position 1; channel 1 is group 0, position 1
    openGrid();
    // In group 0 the cursor rests on the locked cell without an editor.
    for (const Case& c : {Case{0, 1, ""}, Case{3, 1, "Text1"}}) {
        pickEntry(Child<QComboBox>(grid, "Combo7"), c.group);
        clickCell(2, 4);  // elsewhere first, so the click below enters the cell
        clickCell(1, 1);
        EXPECT_EQ(cursorCell(), (std::pair{1, c.expectedCol})) << "group " << c.group;
        EXPECT_EQ(visibleEditor(), c.expectedEditor) << "group " << c.group;
    }
}

TEST_F(GridTest, ToneCellOfAnEmptyRowSendsTheCursorToTheReceiveCell) {
    openGrid();  // group 3: no channels
    clickCell(5, 4);
    // Row 5 of group 3 has no channel, so a click on its tone column is sent to the receive column
    // to enter a frequency first.
    EXPECT_EQ(cursorCell(), (std::pair{5, 1}));
    EXPECT_EQ(visibleEditor(), "Text1");
    // Rows of clickCell and cursorCell count from 1 while the table's items count from 0, so row 5
    // is item(4, 1); the field must sit exactly over that cell.
    EXPECT_EQ(gridText1()->geometry(), gridTable()->visualItemRect(gridTable()->item(4, 1)));
}

TEST_F(GridTest, EnterWalksReceiveDecodeEncodeAndBackToReceiveWithoutAnEditor) {
    openGrid();
    clickCell(3, 1);
    typeInto(gridText1(), "27.125");
    pressEnter(gridText1());  // creates channel 123
    ASSERT_NE(Channel(123), nullptr);
    EXPECT_EQ(gridCell(3, 1), "27.12500");
    // Column 4 is the decode tone, edited in Combo1_0; column 5 is the encode tone, using the same
    // picker moved over.
    EXPECT_EQ(cursorCell(), (std::pair{3, 4}));
    EXPECT_EQ(visibleEditor(), "Combo1_0");

    auto* tones = Child<QComboBox>(grid, "Combo1_0");
    pressEnter(tones);
    EXPECT_EQ(cursorCell(), (std::pair{3, 5}));
    EXPECT_EQ(visibleEditor(), "Combo1_0");
    pressEnter(tones);
    EXPECT_EQ(cursorCell(), (std::pair{3, 1}));
    EXPECT_EQ(visibleEditor(), "");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(GridTest, PickingADecodeToneStoresItAndTheFirstToneGoesToBothSides) {
    addChannel(125);
    openGrid();
    clickCell(5, 4);
    auto* tones = Child<QComboBox>(grid, "Combo1_0");
    pickEntry(tones, 1);  // the entry after OFF: 67.0
    EXPECT_EQ(Channel(125)->rxTone, 1);
    EXPECT_EQ(Channel(125)->txTone, 1);
    EXPECT_EQ(gridCell(5, 4), "67.0");
    EXPECT_EQ(gridCell(5, 5), "67.0");
}

TEST_F(GridTest, ClearingTheReceiveFrequencyDeletesTheChannelUnlessItIsTheLast) {
    addChannel(125);
    addChannel(126);
    openGrid();
    clickCell(5, 1);
    clearAndType(gridText1(), "");
    pressEnter(gridText1());
    // Channels 1 and 521 exist from the start, so deleting 125 leaves these three; every column of
    // row 5 is emptied.
    EXPECT_EQ(channelNumbers(), (std::vector<int>{1, 521, 126}));
    for (int col = 1; col <= 9; ++col) EXPECT_EQ(gridCell(5, col), "") << col;
    EXPECT_EQ(cursorCell(), (std::pair{6, 1}));  // an empty receive field goes on to the next row

    // Removing 1 and 521 directly leaves 126 as the only channel, so the clear below is refused
    // and the row shows its old frequency again.
    DeleteChannelNumber(session.working, 1);
    DeleteChannelNumber(session.working, 521);
    clickCell(6, 1);
    clearAndType(gridText1(), "");
    pressEnter(gridText1());
    EXPECT_EQ(channelNumbers(), (std::vector<int>{126}));
    EXPECT_EQ(gridCell(6, 1), "27.62500");
}

TEST_F(GridTest, FrequencyOutsideTheBandIsClampedWithOneMessage) {
    openGrid();
    clickCell(2, 1);
    typeInto(gridText1(), "31");
    pressEnter(gridText1());
    clickCell(8, 1);  // leaving the cell commits nothing more
    EXPECT_EQ(prompt.shown, (std::vector<int>{text_id::kFrequencyClamped}));
    // The message says what was typed and where the band lies.
    EXPECT_EQ(prompt.texts.at(0), "E9021\n\nE9140 31.00000\nE9141 25.615 - 30.105 MHz");
    ASSERT_NE(Channel(122), nullptr);
    // The stored form is the clamped top of the band, 30.10500, with the point dropped and
    // zero-padded to eight digits.
    EXPECT_EQ(Channel(122)->rxFrequency.trimmed(), "03010500");
    EXPECT_EQ(gridCell(2, 1), "30.10500");
}

TEST_F(GridTest, FrequencyFieldRefusesLettersAndClipboardKeys) {
    openGrid();
    clickCell(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("28.000"));
    typeInto(gridText1(), "2a7-+,5x");  // the comma is written as the point
    QTest::keyClick(gridText1(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(gridText1(), Qt::Key_Insert, Qt::ShiftModifier);
    // Letters, signs and both paste keys are refused though the clipboard holds a valid number;
    // only 2, 7, the comma and 5 remain, giving 27.5.
    EXPECT_EQ(gridText1()->text(), "27.5");
}

TEST_F(GridTest, AnEditInProgressIsCommittedWhenTheDocumentIsSaved) {
    openGrid();
    clickCell(4, 1);
    typeInto(gridText1(), "28");
    // Typing alone creates nothing; the channel 124 record appears only when the edit is
    // committed, which also closes the field.
    EXPECT_EQ(Channel(124), nullptr);
    grid->commitPendingEdit();
    ASSERT_NE(Channel(124), nullptr);
    EXPECT_EQ(Channel(124)->rxFrequency.trimmed(), "02800000");
    EXPECT_EQ(visibleEditor(), "");
}

TEST_F(GridTest, TheVfoAndMemoryGroupsHaveOneAndEightRows) {
    openGrid();
    auto* groups = Child<QComboBox>(grid, "Combo7");
    auto* name = Child<QLineEdit>(grid, "Text3");
    auto* valid = Child<QCheckBox>(grid, "Check1");
    auto* emergency = Child<QComboBox>(grid, "Combo8_0");
    struct Case {
        int group, rows;
        const char* name;
        bool nameEditable, validShown, emergencyShown;
    };
    // Each case is group, rows, name, then whether the name is editable, the validity box shown
    // and the emergency pickers shown; groups 13 and 14 are the VFO and memory groups.
    for (const Case& c : {Case{2, 40, "PL", false, true, true}, Case{13, 1, "VFO", false, true, false},
                          Case{3, 40, "EC", true, true, true}, Case{14, 8, "MEM", false, false, false}}) {
        pickEntry(groups, c.group);
        EXPECT_EQ(gridTable()->rowCount(), c.rows) << c.group;
        EXPECT_EQ(name->text(), c.name);
        EXPECT_EQ(name->isEnabled(), c.nameEditable) << c.group;
        EXPECT_EQ(valid->isVisible(), c.validShown) << c.group;
        EXPECT_EQ(emergency->isVisible(), c.emergencyShown) << c.group;
        EXPECT_EQ(session.working.record.optFeatures.currentGroup, c.group);
    }
    pickEntry(groups, 13);
    EXPECT_EQ(gridCell(1, 1), "27.86000");  // channel 521
    // Row 1 of group 13 shows channel 521's frequency, and column 0 shows the position 1.
    EXPECT_EQ(gridCell(1, 0), "1");
}

TEST_F(GridTest, TheLastGroupInUseCannotBeUnchecked) {
    auto& valid = session.working.record.groupValid;
    // Only group 3 is left in use, so unchecking it is refused: the box snaps back and the flag
    // stays 1.
    valid.fill(0);
    valid[3] = 1;
    openGrid();
    auto* box = Child<QCheckBox>(grid, "Check1");
    ASSERT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(valid[3], 1);

    valid[9] = 1;
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(valid[3], 0);
}

TEST_F(GridTest, GroupNameTakesUpperCaseLettersAndIsMadeUniqueWhenTheFieldIsLeft) {
    openGrid();
    pickEntry(Child<QComboBox>(grid, "Combo7"), 4);
    auto* name = Child<QLineEdit>(grid, "Text3");
    // Showing group 4 keeps its name although group 2 has it too.
    EXPECT_EQ(name->text(), "PL");
    EXPECT_EQ(session.working.record.groupNames[4].raw(), "PL    ");

    QGuiApplication::clipboard()->setText(QStringLiteral("ZZ"));
    // Typed letters are upper-cased and the digit and dash are dropped, so p1-l gives PL; the
    // pasted ZZ is refused too.
    clearAndType(name, "p1-l");
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "PL");
    pressEnter(name);
    // Enter settles the clash with group 2 by stepping the last letter: PL becomes PM, stored
    // padded to six characters and shown in the title.
    EXPECT_EQ(name->text(), "PM");
    EXPECT_EQ(session.working.record.groupNames[4].raw(), "PM    ");
    EXPECT_TRUE(grid->windowTitle().contains(QStringLiteral("4 -- PM"))) << grid->windowTitle().toStdString();
}

TEST_F(GridTest, EmergencyPickersOfferTheGroupsChannels) {
    addChannel(132);
    addChannel(125);
    openGrid();
    auto* first = Child<QComboBox>(grid, "Combo8_0");
    // Only positions holding channels are offered, in position order: 125 is position 5 and 132
    // position 12 of group 3, though 132 was added first.
    ASSERT_EQ(first->count(), 2);
    EXPECT_EQ(first->itemText(0), "5");
    EXPECT_EQ(first->itemText(1), "12");
    pickEntry(first, 1);
    EXPECT_EQ(session.working.record.optFeatures.emergencyChannels[3][0], 12);

    // Deleting the channel takes it out of the pickers and of the settings.
    clickCell(12, 1);
    clearAndType(gridText1(), "");
    pressEnter(gridText1());
    // Deleting channel 132 resets that setting to 0 and drops 12 from the picker.
    EXPECT_EQ(session.working.record.optFeatures.emergencyChannels[3][0], 0);
    EXPECT_EQ(first->count(), 1);
}

TEST_F(GridTest, ScrollingMovesTheCursorAlongOncePerHalfSecond) {
    for (int n = 121; n <= 160; ++n) addChannel(n);
    openGrid();
    clickCell(2, 4);
    QScrollBar* bar = gridTable()->verticalScrollBar();
    auto scrollDown = [&] {
        QWheelEvent wheel(QPointF(20, 20), gridTable()->viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gridTable()->viewport(), &wheel);
    };
    scrollDown();
    const int moved = bar->value();
    ASSERT_GT(moved, 0);
    // The cursor moves down by as many rows as the scroll bar's value, and the picker sits on that
    // row's cell, item row 1 + moved counted from 0.
    EXPECT_EQ(cursorCell(), (std::pair{2 + moved, 4}));
    auto* tones = Child<QComboBox>(grid, "Combo1_0");
    EXPECT_EQ(tones->pos(), gridTable()->visualItemRect(gridTable()->item(1 + moved, 4)).topLeft());

    // Within the damping time the rows scroll by under a cursor that stays,
    // and the editor stays over the cursor's cell.
    scrollDown();
    EXPECT_EQ(cursorCell(), (std::pair{2 + moved, 4}));
    EXPECT_EQ(tones->pos(), gridTable()->visualItemRect(gridTable()->item(1 + moved, 4)).topLeft());
    // A move of the cursor that scrolls the table does not move it again.
    gridTable()->setCurrentCell(0, 4);
    ASSERT_EQ(bar->value(), 0);
    // Waiting 600 ms lets the half-second damping run out, so the next move is not held back by
    // the earlier scroll.
    QTest::qWait(600);
    gridTable()->setCurrentCell(19, 4);
    EXPECT_GT(bar->value(), 0);
    // Row index 19 is row 20 counted from 1; the cursor stays there though the table scrolled to
    // show it.
    EXPECT_EQ(cursorCell(), (std::pair{20, 4}));
}

}  // namespace
}  // namespace tovel::testing
