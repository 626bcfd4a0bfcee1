/*
 * Builds a modal preview of an ImportPlan before anything is imported: a label with the added,
 * changed, left and refused counts, a read-only table of the plan's row notes, and Import and
 * Cancel buttons. Import is the accept role and Cancel the reject role, so the caller learns the
 * choice from the dialog result. Import is enabled only when the plan holds channels to import.
 */
#include "channels/frm_import_preview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "channels/channel_csv_texts.h"
#include "window_helpers.h"

namespace tovel {

FrmImportPreview::FrmImportPreview(const ImportPlan& plan, const Messenger& messages, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportPreview"));
    setWindowTitle(qs(messages.text(text_id::kCsvImportTitle)));
    auto text = [&](int id) { return qs(messages.text(id)); };
    auto* layout = new QVBoxLayout(this);

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("LabelCounts"));
    // Each count is a text, a space and the number on its own line, for example "added 3", then
    // "changed 1", and so on, ending with the refused-row count from refusedRows().
    QString counts = text(text_id::kCsvAdded) + QLatin1Char(' ') + QString::number(plan.added) + QLatin1Char('\n') +
                     text(text_id::kCsvChanged) + QLatin1Char(' ') + QString::number(plan.changed) +
                     QLatin1Char('\n') + text(text_id::kCsvLeft) + QLatin1Char(' ') + QString::number(plan.left) +
                     QLatin1Char('\n') + text(text_id::kCsvRefusedRows) + QLatin1Char(' ') +
                     QString::number(plan.refusedRows());
    // An empty plan adds a blank line and the nothing-to-import text below the counts.
    if (plan.channels.empty()) counts += QStringLiteral("\n\n") + text(text_id::kCsvNothingToImport);
    counts_->setText(counts);
    counts_->setWordWrap(true);
    layout->addWidget(counts_);

    // There is one table row per note, with four columns: line, column, value and reason.
    notes_ = new QTableWidget(static_cast<int>(plan.notes.size()), 4, this);
    notes_->setObjectName(QStringLiteral("GridNotes"));
    notes_->setHorizontalHeaderLabels({text(text_id::kCsvNoteLine), text(text_id::kCsvNoteColumn),
                                       text(text_id::kCsvNoteValue), text(text_id::kCsvNoteReason)});
    notes_->verticalHeader()->hide();
    notes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notes_->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < static_cast<int>(plan.notes.size()); ++i) {
        const CsvNote& note = plan.notes[static_cast<std::size_t>(i)];
        // The reason code is turned into a language text through reasonTextId.
        const QString cells[] = {QString::number(note.line), qs(note.column), qs(note.value),
                                 text(reasonTextId(note.reason))};
        for (int c = 0; c < 4; ++c) notes_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    notes_->resizeColumnsToContents();
    // The notes table is hidden when there are no notes. Its stretch factor of 1 gives it the
    // height the label and buttons leave.
    notes_->setVisible(!plan.notes.empty());
    layout->addWidget(notes_, 1);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(text(text_id::kCsvImportButton), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("CommandOK"));
    import_->setEnabled(!plan.channels.empty());
    cancel_ = buttons->addButton(text(text_id::kButtonCancel), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("CommandCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Without notes the window opens shorter, at 200 instead of 420 pixels high.
    resize(640, plan.notes.empty() ? 200 : 420);
}

}  // namespace tovel
