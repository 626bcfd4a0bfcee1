// What the keys, the wheel and typed numbers do to the channel grid and the
// channel editor beyond the plain walk through the cells: a locked cell takes
// no keys, a closed picker is passed over by wheel and arrows, Escape drops an
// edit, a decimal comma is a decimal point, and the group name is made unique
// only when its field is left.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "base/text_ids.h"
#include "channel_windows_fixture.h"

namespace tovel::testing {
namespace {

using GridInputTest = ChannelWindows;

// The control of the grid that keys typed now reach.
QWidget* typingTarget(QWidget* window) {
    QWidget* target = window->focusWidget();
    return target ? target : window;
}

TEST_F(GridInputTest, ALockedReceiveCellTakesNoKeysAndSaysWhy) {
    openGrid();
    pickEntry(Child<QComboBox>(grid, "Combo7"), 0);  // channel 1 at row 1; row 2 is empty
    QTableWidgetItem* locked = gridTable()->item(0, 1);
    QTableWidgetItem* empty = gridTable()->item(1, 1);
    EXPECT_EQ(locked->foreground().color(), grid->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(locked->toolTip(), "E9142");
    EXPECT_EQ(empty->foreground().style(), Qt::NoBrush);
    EXPECT_EQ(empty->toolTip(), "");

    clickCell(2, 4);  // elsewhere first, so the click below enters the cell
    clickCell(1, 1);
    EXPECT_EQ(cursorCell(), (std::pair{1, 1}));
    EXPECT_EQ(visibleEditor(), "");
    QTest::keyClicks(typingTarget(grid), "26.5");
    QTest::keyClick(typingTarget(grid), Qt::Key_Return);
    const ChannelRecord* channel = Channel(1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->rxTone, 0);
    EXPECT_EQ(channel->txTone, 0);
    EXPECT_EQ(gridCell(1, 4), "E14013");
    EXPECT_EQ(cursorCell(), (std::pair{1, 1}));
    EXPECT_TRUE(prompt.shown.empty());

    // Showing a group of free channels takes the grey and the tip away again.
    pickEntry(Child<QComboBox>(grid, "Combo7"), 13);
    EXPECT_EQ(gridTable()->item(0, 1)->foreground().style(), Qt::NoBrush);
    EXPECT_EQ(gridTable()->item(0, 1)->toolTip(), "");
}

TEST_F(GridInputTest, TheWheelOverAClosedPickerScrollsTheGrid) {
    for (int n = 121; n <= 160; ++n) addChannel(n);
    openGrid();
    clickCell(2, 4);
    auto* tones = Child<QComboBox>(grid, "Combo1_0");
    ASSERT_FALSE(tones->isHidden());
    const QPointF at = QRectF(tones->rect()).center();
    QWheelEvent wheel(at, tones->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(tones, &wheel);
    EXPECT_GT(gridTable()->verticalScrollBar()->value(), 0);
    for (int n = 121; n <= 160; ++n) {
        EXPECT_EQ(Channel(n)->rxTone, 0) << n;
        EXPECT_EQ(Channel(n)->txTone, 0) << n;
    }
}

TEST_F(GridInputTest, ArrowsOnAClosedPickerMoveTheCursorAndOnlyAnOpenedListChangesTheTone) {
    addChannel(125);
    addChannel(126);
    openGrid();
    clickCell(5, 4);
    struct Step {
        Qt::Key key;
        std::pair<int, int> cell;
    };
    for (const Step& s : {Step{Qt::Key_Down, {6, 4}}, Step{Qt::Key_Right, {6, 5}}, Step{Qt::Key_Up, {5, 5}},
                          Step{Qt::Key_Left, {5, 4}}, Step{Qt::Key_Left, {5, 1}}}) {
        QTest::keyClick(typingTarget(grid), s.key);
        EXPECT_EQ(cursorCell(), s.cell) << "key " << s.key;
    }
    EXPECT_EQ(visibleEditor(), "Text1");
    for (int n : {125, 126}) {
        EXPECT_EQ(Channel(n)->rxTone, 0) << n;
        EXPECT_EQ(Channel(n)->txTone, 0) << n;
    }

    // Typing on the closed picker opens its list; the choice counts on Enter.
    clickCell(5, 4);
    auto* tones = Child<QComboBox>(grid, "Combo1_0");
    QTest::keyClick(tones, Qt::Key_1);
    ASSERT_TRUE(tones->view()->isVisible());
    EXPECT_EQ(Channel(125)->rxTone, 0);
    QTest::keyClick(tones->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tones->view()->isVisible());
    EXPECT_GT(Channel(125)->rxTone, 0);
    EXPECT_TRUE(gridCell(5, 4).startsWith(QLatin1Char('1'))) << gridCell(5, 4).toStdString();
}

TEST_F(GridInputTest, EscapeRestoresTheValueAndLeavesTheCell) {
    addChannel(125);
    openGrid();
    clickCell(5, 1);
    clearAndType(gridText1(), "28.5");
    QTest::keyClick(gridText1(), Qt::Key_Escape);
    EXPECT_EQ(visibleEditor(), "");
    EXPECT_EQ(cursorCell(), (std::pair{5, 1}));
    EXPECT_EQ(gridCell(5, 1), "27.62500");
    grid->commitPendingEdit();  // as saving the document does
    EXPECT_EQ(Channel(125)->rxFrequency.trimmed(), "02762500");

    // Typing on the cell opens its field again with the key typed.
    QTest::keyClicks(typingTarget(grid), "28");
    EXPECT_EQ(visibleEditor(), "Text1");
    EXPECT_EQ(gridText1()->text(), "28");
    QTest::keyClick(gridText1(), Qt::Key_Escape);
    clickCell(7, 1);
    EXPECT_EQ(Channel(125)->rxFrequency.trimmed(), "02762500");
    EXPECT_EQ(Channel(127), nullptr);

    // Escape on a tone leaves the cell too.
    clickCell(5, 4);
    QTest::keyClick(Child<QComboBox>(grid, "Combo1_0"), Qt::Key_Escape);
    EXPECT_EQ(visibleEditor(), "");
    EXPECT_EQ(cursorCell(), (std::pair{5, 4}));

    openEditor();
    auto* rx = Child<QLineEdit>(editor, "Text1");
    ASSERT_EQ(rx->text(), "27.62500");
    clearAndType(rx, "28.5");
    QTest::keyClick(rx, Qt::Key_Escape);
    EXPECT_EQ(rx->text(), "27.62500");
    editor->commitPendingEdit();
    EXPECT_EQ(Channel(125)->rxFrequency.trimmed(), "02762500");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(GridInputTest, ADecimalCommaIsTheDecimalPoint) {
    openGrid();
    clickCell(3, 1);
    typeInto(gridText1(), "27,125");
    EXPECT_EQ(gridText1()->text(), "27.125");
    pressEnter(gridText1());
    ASSERT_NE(Channel(123), nullptr);
    EXPECT_EQ(Channel(123)->rxFrequency.trimmed(), "02712500");
    EXPECT_EQ(gridCell(3, 1), "27.12500");

    openEditor();
    pickEntry(Child<QComboBox>(editor, "Combo1"), 3);
    auto* rx = Child<QLineEdit>(editor, "Text1");
    typeInto(rx, "26,5");
    pressEnter(rx);
    ASSERT_NE(Channel(124), nullptr);
    EXPECT_EQ(Channel(124)->rxFrequency.trimmed(), "02650000");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(GridInputTest, TheGroupNameIsTypedFreelyAndMadeUniqueWhenTheFieldIsLeft) {
    openGrid();
    auto* groups = Child<QComboBox>(grid, "Combo7");
    pickEntry(groups, 4);  // group 2 is named "PL" too
    auto* name = Child<QLineEdit>(grid, "Text3");
    EXPECT_EQ(name->toolTip(), "E9143");
    auto& names = session.working.record.groupNames;

    clearAndType(name, "");
    EXPECT_EQ(name->text(), "");
    typeInto(name, "pl");
    EXPECT_EQ(name->text(), "PL");
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "P");
    typeInto(name, "L");
    EXPECT_EQ(names[4].raw(), "PL    ");  // nothing stored while typing
    pressEnter(name);
    EXPECT_EQ(name->text(), "PM");
    EXPECT_EQ(names[4].raw(), "PM    ");

    // Escape brings the stored name back.
    clearAndType(name, "QQ");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), "PM");

    // Leaving by picking another group, or saving, finishes the edit too.
    clearAndType(name, "PM");
    pickEntry(groups, 5);
    pickEntry(groups, 4);
    EXPECT_EQ(names[4].raw(), "PM    ");  // its own name is no clash
    clearAndType(name, "EC");  // group 3's name
    grid->commitPendingEdit();
    EXPECT_EQ(names[4].raw(), "ED    ");
    EXPECT_EQ(name->text(), "ED");
}

}  // namespace
}  // namespace tovel::testing
