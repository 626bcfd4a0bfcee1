// Rows of the channel grid as a whole: selected several at once, copied to
// the clipboard as channel CSV (a spreadsheet takes them as columns), cut,
// pasted from the first selected position on, and deleted. Each paste and
// delete is one change of the channel store, which applies the rules of the
// shown group; what the rules changed is told once, after the paste.
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>

#include "base/text_ids.h"
#include "channels/channel_csv.h"
#include "channels/channel_csv_texts.h"
#include "channels/frm_comm_ch_info.h"
#include "document/channel_table.h"
#include "window_helpers.h"

namespace tovel {

std::vector<int> FrmCommChInfo::selectedPositions() const {
    std::vector<int> positions;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) positions.push_back(index.row() + 1);
    std::sort(positions.begin(), positions.end());
    if (positions.empty() && currentRow() >= 1) positions.push_back(currentRow());
    return positions;
}

void FrmCommChInfo::onSelectionChanged() {
    if (refreshing_ || table_->selectionModel()->selectedRows().size() < 2) return;
    commitCell(true);
    hideEditors();
    table_->setFocus();
}

void FrmCommChInfo::copyRows() {
    commitCell(true);
    std::vector<int> numbers;
    for (int k : selectedPositions()) numbers.push_back(GroupBase(shownGroup_) + k);
    const std::string csv = channelRowsToCsv(editing_.session.working, numbers, editing_.session.band);
    QApplication::clipboard()->setText(qs(csv));
}

void FrmCommChInfo::cutRows() {
    copyRows();
    deleteRows();
}

void FrmCommChInfo::deleteRows() {
    commitCell(true);
    hideEditors();
    const DeleteReport report = editing_.store.DeleteChannels(shownGroup_, selectedPositions());
    if (!report.kept.empty())
        editing_.messages.showComposed(text_id::kPasteKept, deleteKeptText(report, editing_.messages), Buttons::Ok,
                                       Icon::Information);
    table_->setFocus();
}

void FrmCommChInfo::pasteRows() {
    commitCell(true);
    hideEditors();
    const std::vector<int> positions = selectedPositions();
    if (positions.empty()) return;
    const std::string text = toStd(QApplication::clipboard()->text());
    const PasteReport report = editing_.store.PasteCsv(shownGroup_, positions.front(), text);
    if (!report.readable) {
        editing_.messages.show(text_id::kClipboardNoChannels, Buttons::Ok, Icon::Exclamation);
    } else if (report.worthTelling()) {
        const std::string group = GroupLabel(editing_.record(), shownGroup_);
        editing_.messages.showComposed(text_id::kPasteSummary, pasteSummaryText(report, group, editing_.messages),
                                       Buttons::Ok, Icon::Information);
    }
    // The pasted rows stay selected.
    const int last = std::min(table_->rowCount(), positions.front() + report.pasted - 1);
    if (report.pasted > 0) {
        refreshing_ = true;
        table_->clearSelection();
        table_->setCurrentCell(positions.front() - 1, currentCol() < 0 ? grid_column::kRx : currentCol(),
                               QItemSelectionModel::NoUpdate);
        table_->selectionModel()->select(
            QItemSelection(table_->model()->index(positions.front() - 1, 0),
                           table_->model()->index(last - 1, grid_column::kCount - 1)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        refreshing_ = false;
    }
    table_->setFocus();
}

void FrmCommChInfo::showRowMenu(const QPoint& at) {
    // A right click outside the selection selects the row under the mouse.
    const int row = table_->rowAt(at.y());
    if (row >= 0 && !table_->selectionModel()->isRowSelected(row, QModelIndex())) table_->selectRow(row);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuGridRows"));
    struct Entry {
        const char* name;
        int textId;
        QKeySequence::StandardKey keys;
        void (FrmCommChInfo::*run)();
    };
    const Entry entries[] = {
        {"mnuGridCut", text_id::kMenuCut, QKeySequence::Cut, &FrmCommChInfo::cutRows},
        {"mnuGridCopy", text_id::kMenuCopy, QKeySequence::Copy, &FrmCommChInfo::copyRows},
        {"mnuGridPaste", text_id::kMenuPaste, QKeySequence::Paste, &FrmCommChInfo::pasteRows},
        {"mnuGridDelete", text_id::kMenuDelete, QKeySequence::Delete, &FrmCommChInfo::deleteRows},
    };
    for (const Entry& entry : entries) {
        QAction* action = menu.addAction(editing_.text(entry.textId));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(entry.keys));  // shown beside the entry; the main window's menu acts on it
        connect(action, &QAction::triggered, this, entry.run);
    }
    menu.exec(table_->viewport()->mapToGlobal(at));
}

}  // namespace tovel
