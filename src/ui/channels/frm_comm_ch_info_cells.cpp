// The cells of the channel grid: entering a cell opens its in-place editor,
// leaving it or pressing Enter commits the value, Enter walks to the next
// visible column or the next row.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "base/fixed_texts.h"
#include "base/text.h"
#include "channels/channel_rules.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "channels/group_settings.h"
#include "channels/key_filters.h"
#include "window_helpers.h"

namespace tovel {
namespace {

using namespace grid_column;

// The typed transmit text as the cell shows it: a sign kept in front of the
// absolute value.
QString formatSigned(const QString& typed) {
    const double value = parseNumber(typedDecimalText(toStd(typed))).value_or(0);
    const QString magnitude = qs(formatFixed(value < 0 ? -value : value, 5));
    if (typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-'))) return typed.left(1) + magnitude;
    return qs(formatFixed(value, 5));
}

}  // namespace

int FrmCommChInfo::currentRow() const { return table_->currentRow() + 1; }
int FrmCommChInfo::currentCol() const { return table_->currentColumn(); }

int FrmCommChInfo::firstVisibleRow() const {
    const int row = table_->rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void FrmCommChInfo::moveCurrentCell(int row, int col) {
    if (row == currentRow() && col == currentCol()) enterCell();  // no cell change to report
    else table_->setCurrentCell(row - 1, col);
}

void FrmCommChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstActivation_) {
        firstActivation_ = false;
        enterCell();
    }
}

void FrmCommChInfo::enterCell() {
    topRow_ = firstVisibleRow();
    if (refreshing_ || !ready_) return;
    if (skipNextEntry_) {
        // Enter wrapped round to column 1: the cursor rests there without an editor.
        skipNextEntry_ = false;
        commitCell(true);
        hideEditors();
        table_->setFocus();
        return;
    }
    const int row = currentRow();
    const int col = currentCol();
    if (row < 1 || col < 0) return;
    editing_.currentRow = row;
    setCurrentGroup(editing_.record(), groupPicker_->currentIndex());
    updateCaption();
    commitCell(true);  // the cell being left
    table_->setFocus();
    if (table_->selectionModel()->selectedRows().size() > 1) {
        hideEditors();  // several rows selected: no cell is edited in place
        return;
    }
    if (forcedMove_) {
        forcedMove_ = false;
    } else {
        if (col > kRx && col < kLast && !FlexConcludeRx()) return;
        // The receive frequency of an existing channel of the fixed plans stays:
        // the cursor rests on the greyed cell, which takes no keys.
        if (col == kRx && receiveLocked(row)) {
            restOnLockedCell(row);
            return;
        }
    }
    hideEditors();
    EnterGridEdit();
}

bool FrmCommChInfo::receiveLocked(int row) const {
    return fixedPlanGroup(shownGroup_) && !cellText(row, kTx).isEmpty();
}

void FrmCommChInfo::restOnLockedCell(int row) {
    hideEditors();
    editRow_ = row;
    editCol_ = kRx;
    editing_.currentRow = row;
    editing_.currentCol = kRx;
    if (FrmCHInfoEdit* editor = editing_.editor.get()) editor->SetGridEditData(true);
    table_->setFocus();
}

bool FrmCommChInfo::FlexConcludeRx() {
    const int row = currentRow();
    if (!cellText(row, kRx).isEmpty()) return true;
    forcedMove_ = true;
    moveCurrentCell(row, kRx);
    return false;
}

void FrmCommChInfo::EnterGridEdit() {
    guarded(editing_.messages, fixed_text::kGridEnterGridEdit, [this] {
        const int row = currentRow();
        const int col = currentCol();
        editing_.currentRow = row;
        editing_.currentCol = col;
        if (FrmCHInfoEdit* editor = editing_.editor.get()) editor->SetGridEditData(true);
        placeEditor(row, col, true);
    });
}

void FrmCommChInfo::SetShowEditData() {
    const bool shown = guarded(editing_.messages, fixed_text::kGridSetShowEditData, [this] {
        int row = editing_.currentRow;
        if (row < 1 || row > table_->rowCount()) row = 1;
        int col = editing_.currentCol < 0 ? kRx : editing_.currentCol;
        // The rules of entering a cell, without taking the focus.
        if (col > kRx && col < kLast && cellText(row, kRx).isEmpty()) col = kRx;
        else if (col == kRx && receiveLocked(row)) col = kRxTone;
        refreshing_ = true;
        table_->setCurrentCell(row - 1, col);
        refreshing_ = false;
        editing_.currentRow = row;
        editing_.currentCol = col;
        hideEditors();
        placeEditor(row, col, false);
        updateCaption();
    });
    if (!shown) refreshing_ = false;
}

void FrmCommChInfo::followEditRow() {
    if (editing_.currentRow == editRow_ && editing_.currentRow == currentRow()) return;
    commitCell(true);
    SetShowEditData();
}

QWidget* FrmCommChInfo::editorOfColumn(int col) const {
    if (col == kRx || col == kTx) return text1_;
    if (col == kName) return text2_;
    return pickerOfColumn(col);
}

QComboBox* FrmCommChInfo::pickerOfColumn(int col) const {
    if (col == kRxTone || col == kTxTone) return pickers_[0];
    if (col > kTxTone && col < kLast) return pickers_[col - 5];
    return nullptr;
}

void FrmCommChInfo::placeEditor(int row, int col, bool takeFocus) {
    editRow_ = row;
    editCol_ = col;
    QWidget* editor = editorOfColumn(col);
    if (!editor) return;
    const QRect cell = table_->visualRect(table_->model()->index(row - 1, col));
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setGeometry(cell);
        const QString text = cellText(row, col);
        line->setText(col == kName ? qs(trimBlanks(toStd(text))) : text);
        line->setModified(false);
        line->show();
        line->raise();
        if (takeFocus) {
            line->setFocus();
            line->selectAll();
        }
        return;
    }
    auto* picker = static_cast<QComboBox*>(editor);
    picker->setGeometry(cell.left(), cell.top(), cell.width(), picker->sizeHint().height());
    picker->setCurrentIndex(picker->findText(cellText(row, col), Qt::MatchExactly | Qt::MatchCaseSensitive));
    picker->setEnabled(true);
    picker->show();
    picker->raise();
    if (takeFocus) picker->setFocus();
}

void FrmCommChInfo::hideEditors() {
    text1_->hide();
    text2_->hide();
    for (QComboBox* picker : pickers_) picker->hide();
}

bool FrmCommChInfo::editorVisible() const {
    QWidget* editor = editorOfColumn(editCol_);
    return editor && !editor->isHidden();
}

// The row under the visible editor was rewritten: show the new value, unless
// the user is typing into it. A picker over a row whose channel went away
// gives way to the receive field.
void FrmCommChInfo::refreshEditorText() {
    if (!editorVisible()) return;
    if (editCol_ != kRx && editCol_ != kTx && cellText(editRow_, kRx).isEmpty()) {
        refreshing_ = true;
        table_->setCurrentCell(editRow_ - 1, kRx);
        refreshing_ = false;
        editing_.currentCol = kRx;
        hideEditors();
        placeEditor(editRow_, kRx, false);
        return;
    }
    QWidget* editor = editorOfColumn(editCol_);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (!line->isModified()) line->setText(cellText(editRow_, editCol_));
    } else if (auto* picker = qobject_cast<QComboBox*>(editor)) {
        picker->setCurrentIndex(picker->findText(cellText(editRow_, editCol_), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void FrmCommChInfo::commitCell(bool onlyWhenTyped) {
    if (committing_ || !editorVisible()) return;
    auto* line = qobject_cast<QLineEdit*>(editorOfColumn(editCol_));
    if (!line || (onlyWhenTyped && !line->isModified())) return;
    committing_ = true;
    const QString typed = line->text();
    line->setModified(false);
    const int group = editing_.editGroup;
    const int row = editRow_;
    guarded(editing_.messages, fixed_text::kGridSetGridData, [&] {
        if (editCol_ == kRx) {
            const QString shown = formatTypedFrequency(typed);
            setCellText(row, kRx, shown);
            editing_.store.SetChannelValue(group, row, kRx, toStd(shown));
        } else if (editCol_ == kTx) {
            if (isNumeric(typedDecimalText(toStd(typed)))) {
                setCellText(row, kTx, formatSigned(typed));
                editing_.store.SetChannelValue(group, row, kTx, toStd(typed));
            }
        } else if (editCol_ == kName) {
            setCellText(row, kName, typed);
            editing_.store.SetChannelValue(group, row, kName, toStd(typed));
        }
    });
    committing_ = false;
}

void FrmCommChInfo::commitPicker(int col) {
    QComboBox* picker = pickerOfColumn(col);
    const int index = picker ? picker->currentIndex() : -1;
    if (index < 0 || !editorVisible()) return;
    guarded(editing_.messages, fixed_text::kGridSetGridData, [&] {
        setCellText(editRow_, col, picker->currentText());
        editing_.store.SetChannelValue(editing_.editGroup, editRow_, col, std::to_string(index));
    });
}

void FrmCommChInfo::cancelCell() {
    if (auto* line = qobject_cast<QLineEdit*>(editorOfColumn(editCol_))) {
        const QString before = cellText(editRow_, editCol_);
        line->setText(editCol_ == kName ? qs(trimBlanks(toStd(before))) : before);
        line->setModified(false);
    }
    table_->setFocus();
    hideEditors();
}

bool FrmCommChInfo::onTextKey(QKeyEvent* key) {
    if (isEscapeKey(key)) {
        cancelCell();
        return true;
    }
    if (!isEnterKey(key)) return false;
    const int col = editCol_;
    if (col >= kRx && col <= kName) commitCell(false);
    if (col == kRx && text1_->text().isEmpty()) GridNextLine();
    else GridNextCol();
    return true;
}

bool FrmCommChInfo::onPickerKey(QComboBox* picker, QKeyEvent* key) {
    // A closed picker is a cell like any other: the arrows move the cursor,
    // and only an opened list (click, F4, Alt+Down or typing) changes the value.
    if (isEscapeKey(key)) {
        cancelCell();
        return true;
    }
    if (isNavigationKey(key)) {
        if (key->modifiers() & Qt::AltModifier) return key->key() != Qt::Key_Down;  // Alt+Down opens the list
        QCoreApplication::sendEvent(table_, key);
        return true;
    }
    if (typesPrintable(key)) {
        picker->showPopup();
        QCoreApplication::sendEvent(picker->view(), key);  // the opened list looks the typed text up
        return true;
    }
    if (!isEnterKey(key)) return false;
    const int col = editCol_;
    if (col == kRx && text1_->text().isEmpty()) {
        GridNextLine();
    } else if (col >= kRx && col < kLast) {
        GridNextCol();
    } else if (col == kLast && !editing_.editor.get()) {
        const int picker = std::max(1, col - 4);
        guarded(editing_.messages, fixed_text::gridComboKeyPress(picker),
                [this] { editing_.showEditor(); });
    }
    return true;
}

// The table itself takes no typed characters (it would jump to a row whose
// text starts with them). Typing on a cell that holds a text field without its
// field shown opens the field with the key typed.
bool FrmCommChInfo::onTableKey(QKeyEvent* key) {
    if (!typesPrintable(key)) return false;
    const int col = currentCol();
    const bool textCell = col == kRx || col == kTx || col == kName;
    if (textCell && !(col == kRx && receiveLocked(currentRow())) && ready_) {
        if (!editorVisible() || editCol_ != col || editRow_ != currentRow()) {
            hideEditors();
            EnterGridEdit();
        }
        if (QWidget* field = editorOfColumn(col); field && !field->isHidden())
            QCoreApplication::sendEvent(field, key);
    }
    return true;
}

void FrmCommChInfo::GridNextLine() {
    const int row = currentRow() < table_->rowCount() ? currentRow() + 1 : 1;
    moveCurrentCell(row, currentCol());
}

void FrmCommChInfo::GridNextCol() {
    const int row = currentRow();
    for (int col = currentCol() + 1; col < kLast; ++col) {
        if (table_->columnWidth(col) != 0 && !table_->isColumnHidden(col)) {
            moveCurrentCell(row, col);
            return;
        }
    }
    skipNextEntry_ = true;
    moveCurrentCell(row, kRx);
}

void FrmCommChInfo::onCellClicked() {
    // The clicks of a double-click do not enter the cell again.
    if (lastDoubleClick_.isValid() && lastDoubleClick_.elapsed() < 1000) return;
    enterCell();
}

void FrmCommChInfo::onCellDoubleClicked(int col) {
    lastDoubleClick_.start();
    if (col == kLast) editing_.showEditor();
}

void FrmCommChInfo::onEditorButton() {
    commitCell(true);
    editing_.showEditor();
}

void FrmCommChInfo::onScroll(int topRow) {
    // The editors are children of the viewport: they scroll with their cell.
    if (!userScroll_ || refreshing_) return;
    userScroll_ = false;
    if (scrollTimer_->isActive()) return;
    scrollTimer_->start();
    // The current row moves with the rows scrolled by.
    const int row = currentRow() + topRow - topRow_;
    if (row >= 1 && row <= table_->rowCount() && row != currentRow()) moveCurrentCell(row, currentCol());
}

void FrmCommChInfo::SetSaveEditData() {
    commitCell(true);
    commitGroupName();
}

void FrmCommChInfo::SetEditDisable() { hideEditors(); }

void FrmCommChInfo::commitPendingEdit() {
    SetSaveEditData();
    SetEditDisable();
}

}  // namespace tovel
