/*
 * A gtest fixture that writes an english.ini into a temporary folder, then builds a language
 * table, a messenger over the scripted prompt, a session with defaults, a channel store and the
 * editing object. They are built in that order because each takes the ones before it. openGrid and
 * openEditor create the windows. The other helpers find controls by object name and drive them
 * with QTest mouse and key events, translating the 1-based grid rows of the tests into the 0-based
 * rows of QTableWidget. Channel, addChannel and channelNumbers read and change the session's
 * working channel table directly.
 */
#include "channel_windows_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fstream>

#include "document/channel_table.h"
#include "document/defaults.h"

namespace tovel::testing {
namespace {

// english.ini whose every text of the channel windows is "E" and its id.
void writeLanguageFile(const std::filesystem::path& file) {
    // Each section gets every id in its inclusive range; for example [ChannelInfo] holds 301 lines
    // from "14000=E14000" to "14300=E14300".
    std::ofstream out(file);
    const std::pair<const char*, std::pair<int, int>> sections[] = {
        {"Msg", {9000, 9299}}, {"Menu", {10000, 10800}}, {"Main", {12000, 12010}}, {"ChannelInfo", {14000, 14300}},
        {"ChannelEdit", {15000, 15600}}};
    for (const auto& [name, range] : sections) {
        out << "[" << name << "]\n";
        for (int id = range.first; id <= range.second; ++id) out << id << "=E" << id << "\n";
    }
}

}  // namespace

ChannelWindows::ChannelWindows() {
    const std::filesystem::path languageFolder = folder.path().toStdString();
    writeLanguageFile(languageFolder / "english.ini");
    texts = std::make_unique<LanguageTable>(languageFolder, "english.ini");
    messages = std::make_unique<Messenger>(prompt, texts->lookup());
    applyDefaults(session, CivilDate{2026, 12, 12});  // channels 1 and 521, group 3 shown
    store = std::make_unique<ChannelStore>(session, *messages);
    store->setUseOffset(settings.useOffset);
    editing = std::make_unique<ChannelEditing>(session, *store, *texts, *messages, settings);
}

// Deletes the windows held by the editing object before the members they were built on, such as
// editing itself, are destroyed.
ChannelWindows::~ChannelWindows() {
    delete editing->editor.get();
    delete editing->grid.get();
}

// The grid is remembered in the fixture, and processEvents lets it show and lay out before a test
// clicks into it.
FrmCommChInfo* ChannelWindows::openGrid() {
    grid = new FrmCommChInfo(*editing);
    grid->show();
    QApplication::processEvents();
    return grid;
}

FrmCHInfoEdit* ChannelWindows::openEditor() {
    // With the grid open, the editor is opened by clicking the grid's CommandCHInfoEdit button, as
    // a user would; otherwise showEditor is called directly.
    if (grid) QTest::mouseClick(Child<QPushButton>(grid, "CommandCHInfoEdit"), Qt::LeftButton);
    else editing->showEditor();
    editor = editing->editor.get();
    EXPECT_NE(editor, nullptr);
    QApplication::processEvents();
    return editor;
}

QTableWidget* ChannelWindows::gridTable() { return Child<QTableWidget>(grid, "MSFlexGrid1"); }
QLineEdit* ChannelWindows::gridText1() { return Child<QLineEdit>(grid, "Text1"); }

// The row gets +1 so it matches the 1-based rows that clickCell and gridCell take.
std::pair<int, int> ChannelWindows::cursorCell() { return {gridTable()->currentRow() + 1, gridTable()->currentColumn()}; }

// Joins the object names of the non-hidden direct children of the table's viewport with single
// spaces, and returns an empty string when none is visible.
std::string ChannelWindows::visibleEditor() {
    std::string visible;
    for (QWidget* child : gridTable()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) visible += (visible.empty() ? "" : " ") + child->objectName().toStdString();
    return visible;
}

QString ChannelWindows::gridCell(int row, int col) {
    const QTableWidgetItem* item = gridTable()->item(row - 1, col);
    return item ? item->text() : QStringLiteral("<none>");
}

void ChannelWindows::clickCell(int row, int col) {
    QTableWidget* table = gridTable();
    // Scrolls first so that visualItemRect lies inside the viewport and the click lands on the
    // cell; for example, row 3 clicks item(2, col).
    table->scrollToItem(table->item(row - 1, col));
    const QRect cell = table->visualItemRect(table->item(row - 1, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void ChannelWindows::pickEntry(QComboBox* picker, int index) {
    picker->showPopup();
    QAbstractItemView* list = picker->view();
    const QModelIndex entry = list->model()->index(index, 0);
    list->scrollTo(entry);
    // The list's items may be laid out wider than the popup shows them.
    const QPoint point(list->viewport()->width() / 2, list->visualRect(entry).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

void ChannelWindows::pressEnter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }

void ChannelWindows::typeInto(QWidget* control, const QString& text) { QTest::keyClicks(control, text); }

void ChannelWindows::clearAndType(QLineEdit* field, const QString& text) {
    // Ctrl+A selects the whole field and Backspace clears it, so the typed text replaces the old
    // text instead of adding to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

ChannelRecord* ChannelWindows::Channel(int number) {
    const auto slot = FindChannel(session.working, number);
    // Returns nullptr when no slot holds that channel number; otherwise returns a pointer into the
    // working table's slots.
    return slot ? &session.working.slots[*slot] : nullptr;
}

ChannelRecord& ChannelWindows::addChannel(int number, const char* rx) {
    // A failed add is recorded with the channel number but does not end the test; the record is
    // then looked up again by number.
    EXPECT_TRUE(NewChannel(session.working, number, rx, session.band)) << number;
    return *Channel(number);
}

std::vector<int> ChannelWindows::channelNumbers() const {
    std::vector<int> numbers;
    // Returns the numbers in slot order for the first count() slots of the working table.
    for (int i = 0; i < session.working.count(); ++i) numbers.push_back(session.working.slots[i].channelNumber);
    return numbers;
}

}  // namespace tovel::testing
