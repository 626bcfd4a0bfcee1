/*
 * Lists memory backups in a read-only table where one row at a time can be selected, and hands
 * back the one chosen. The constructor fills one row per backup in the order given: the time
 * turned from UTC to local, the operation as a language text, and the model. The file path shows
 * as the tooltip of the time cell. OK and a double click both go through onOk, which copies the
 * current row's backup into chosen_ and accepts.
 */
#include "link/frm_backups.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "window_helpers.h"

namespace tovel {

// Only the exact form yyyyMMddTHHmmssZ parses; any other text, an empty one included, fails
// isValid and comes back unchanged.
QString backupLocalTime(const std::string& utcText) {
    QDateTime time = QDateTime::fromString(qs(utcText), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (!time.isValid()) return qs(utcText);
    // fromString reads the digits as local time; setTimeZone keeps the same digits but marks them
    // as UTC, so toLocalTime then shifts them into the local zone.
    time.setTimeZone(QTimeZone::utc());
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

FrmBackups::FrmBackups(const LanguageTable& texts, std::vector<MemoryBackup> backups, QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
    setObjectName(QStringLiteral("FrmBackups"));
    setWindowTitle(LanguageText(texts, text_id::kBackupsCaption));
    auto* layout = new QVBoxLayout(this);

    // The rows are created up front, so setItem can fill them by index.
    table_ = new QTableWidget(static_cast<int>(backups_.size()), 3, this);
    table_->setObjectName(QStringLiteral("Table1"));
    table_->setHorizontalHeaderLabels({LanguageText(texts, text_id::kBackupsTime),
                                       LanguageText(texts, text_id::kBackupsOperation),
                                       LanguageText(texts, text_id::kBackupsModel)});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(backups_.size()); ++row) {
        const MemoryBackup& backup = backups_[static_cast<std::size_t>(row)];
        // Every operation other than Write is shown as a read.
        const int operation =
            backup.operation == BackupOperation::Write ? text_id::kBackupOfWrite : text_id::kBackupOfRead;
        table_->setItem(row, 0, new QTableWidgetItem(backupLocalTime(backup.time)));
        table_->setItem(row, 1, new QTableWidgetItem(LanguageText(texts, operation)));
        table_->setItem(row, 2, new QTableWidgetItem(qs(backup.model)));
        table_->item(row, 0)->setToolTip(qs(backup.path.string()));
    }
    table_->resizeColumnsToContents();
    layout->addWidget(table_);

    auto* none = new QLabel(LanguageText(texts, text_id::kBackupsNone), this);
    none->setObjectName(QStringLiteral("LabelNone"));
    none->setWordWrap(true);
    none->setVisible(backups_.empty());
    layout->addWidget(none);

    layout->addLayout(okCancelRow(this, texts, [this] { onOk(); }));
    auto* ok = findChild<QPushButton*>(QStringLiteral("CommandOK"));
    // With no rows there is nothing for OK to take; otherwise the first row is preselected, so OK
    // works at once.
    if (backups_.empty()) ok->setEnabled(false);
    else table_->selectRow(0);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { onOk(); });
    resize(560, 360);
}

void FrmBackups::onOk() {
    const int row = table_->currentRow();
    // Covers the case of no current row (-1), so chosen_ stays empty and the dialog stays open.
    if (row < 0 || row >= static_cast<int>(backups_.size())) return;
    chosen_ = backups_[static_cast<std::size_t>(row)];
    accept();
}

}  // namespace tovel
