// Rows of the channel grid as a whole: selected with Shift, copied and pasted
// into another group through the clipboard, the one summary after a paste
// the rules changed, and the import of a channel list through its preview.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>

#include "base/text_ids.h"
#include "channel_windows_fixture.h"
#include "channels/channel_csv.h"
#include "channels/channel_list_commands.h"
#include "document/channel_table.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

using GridRowsTest = ChannelWindows;

void shiftClickCell(QTableWidget* table, int row, int col) {
    const QRect cell = table->visualItemRect(table->item(row - 1, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
}

TEST_F(GridRowsTest, RowsSelectedWithShiftAreCopiedAndPastedIntoAnotherGroup) {
    ChannelRecord& first = addChannel(121, "27.20500");
    first.txTone = 20;
    first.modulation = 1;
    addChannel(123, "27.30500").scanSkip = 1;
    openGrid();  // group 3
    clickCell(1, 4);
    shiftClickCell(gridTable(), 3, 4);
    EXPECT_EQ(grid->selectedPositions(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(visibleEditor(), "");  // several rows: no cell is edited
    grid->copyRows();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 4) << copied.toStdString();  // the header and three rows

    addChannel(202, "28.00000");  // group 5, position 2: cleared by the empty row
    pickEntry(Child<QComboBox>(grid, "Combo7"), 5);
    clickCell(1, 1);
    grid->pasteRows();
    ASSERT_NE(Channel(201), nullptr);
    EXPECT_EQ(Channel(201)->txTone, 20);
    EXPECT_EQ(Channel(201)->modulation, 1);
    EXPECT_EQ(Channel(202), nullptr);
    ASSERT_NE(Channel(203), nullptr);
    EXPECT_EQ(Channel(203)->scanSkip, 1);
    EXPECT_EQ(gridCell(1, 1), "27.20500");
    EXPECT_EQ(gridCell(2, 1), "");
    EXPECT_EQ(gridCell(3, 1), "27.30500");
    EXPECT_EQ(grid->selectedPositions(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(prompt.asked.empty());  // nothing to tell: every value came through

    // Cut takes the rows away from the group they were copied from.
    grid->deleteRows();
    EXPECT_EQ(Channel(201), nullptr);
    EXPECT_EQ(Channel(203), nullptr);
}

// Rows are selected from the keyboard as in any table: Shift with the arrow
// keys extends the selection from the cell being edited, Ctrl+click adds a row.
TEST_F(GridRowsTest, ShiftWithArrowKeysAndCtrlClickSelectRows) {
    openGrid();  // group 3
    clickCell(2, 1);
    for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedPositions(), (std::vector<int>{2, 3, 4}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedPositions(), (std::vector<int>{2, 3}));
    const QRect sixth = gridTable()->visualItemRect(gridTable()->item(5, 0));
    QTest::mouseClick(gridTable()->viewport(), Qt::LeftButton, Qt::ControlModifier, sixth.center());
    EXPECT_EQ(grid->selectedPositions(), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(visibleEditor(), "");  // several rows: no cell is edited
}

TEST_F(GridRowsTest, WhatTheRulesOfTheTargetGroupChangedIsShownOnceAfterThePaste) {
    ChannelRecord& odd = addChannel(121, "27.00125");
    odd.rogerBeepEntry = 8;  // no such pattern in the defaults
    addChannel(122, "29.00000");
    openGrid();
    clickCell(1, 4);
    shiftClickCell(gridTable(), 2, 4);
    grid->copyRows();

    pickEntry(Child<QComboBox>(grid, "Combo7"), 4);
    clickCell(1, 1);
    grid->pasteRows();
    EXPECT_EQ(prompt.ids(), std::vector<int>{text_id::kPasteSummary});
    const std::string summary = prompt.texts.back();
    EXPECT_NE(summary.find("E9223 161, rxFrequency: E9216 27.00125, E9217 27.00000"), std::string::npos) << summary;
    EXPECT_NE(summary.find("E9223 161, rogerBeepEntry: E9216 8, E9217 1"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("162"), std::string::npos) << summary;  // carried as it was
    EXPECT_EQ(Channel(162)->rxFrequency.trimmed(), "02900000");

    // Text that is no channel list changes nothing and says what to copy.
    prompt.clear();
    QApplication::clipboard()->setText(QStringLiteral("27.205\t67.0"));
    const Document before = session.working;
    grid->pasteRows();
    EXPECT_EQ(prompt.ids(), std::vector<int>{text_id::kClipboardNoChannels});
    EXPECT_EQ(session.working, before);
}

TEST_F(GridRowsTest, ImportShowsItsPreviewAndChangesNothingUntilAccepted) {
    Document list;
    NewChannel(list, 201, "27.20500", session.band);
    NewChannel(list, 1, "27.00000", session.band);  // channel 1 exists: changed
    std::string csv = channelsToCsv(list, CsvFormat::Own, session.band);
    csv += "202,5,2,0,0,45.00000\n";  // above the band: refused
    const std::string path = (folder.path() + QStringLiteral("/list.csv")).toStdString();
    std::ofstream(path) << csv;
    openGrid();
    pickEntry(Child<QComboBox>(grid, "Combo7"), 5);

    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        prompt.files = {path};
        QString counts;
        int notes = -1;
        whenModalOpens([&](QWidget* dialog) {
            counts = dialog->findChild<QLabel*>(QStringLiteral("LabelCounts"))->text();
            notes = dialog->findChild<QTableWidget*>(QStringLiteral("GridNotes"))->rowCount();
            QTest::mouseClick(dialog->findChild<QPushButton*>(accept ? "CommandOK" : "CommandCancel"), Qt::LeftButton);
        });
        const Document before = session.working;
        EXPECT_EQ(importChannelList(*editing, grid), accept);
        EXPECT_EQ(counts, QStringLiteral("E9191 1\nE9192 1\nE9193 1\nE9194 1"));
        EXPECT_EQ(notes, 1);
        if (!accept) {
            EXPECT_EQ(session.working, before);
        }
    }
    ASSERT_NE(Channel(201), nullptr);
    EXPECT_EQ(Channel(1)->rxFrequency.trimmed(), "02700000");
    EXPECT_EQ(Channel(202), nullptr);
    EXPECT_EQ(gridCell(1, 1), "27.20500");  // the open grid shows the imported channel
}

TEST_F(GridRowsTest, ExportWritesTheListInTheChosenFormat) {
    for (const CsvFormat format : {CsvFormat::Own, CsvFormat::Common}) {
        const std::string path = (folder.path() + QStringLiteral("/out.csv")).toStdString();
        prompt.files = {path};
        exportChannelList(*editing, format);
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, channelsToCsv(session.working, format, session.band));
        EXPECT_EQ(text.rfind(format == CsvFormat::Own ? "channel,group," : "Location,Name,", 0), 0u) << text;
    }
    EXPECT_EQ(prompt.fileChoices.back().pattern, "*.csv");
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace tovel::testing
