#pragma once
// frmImportPreview: what an import of a channel list will do, before it does
// anything: the channels added, changed and left, and every note on the
// file's rows (refused rows with their line, column and reason). The import
// happens only when the user accepts.
#include <QDialog>

#include "base/prompt.h"
#include "channels/channel_store.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tovel {

class FrmImportPreview : public QDialog {
public:
    FrmImportPreview(const ImportPlan& plan, const Messenger& messages, QWidget* parent = nullptr);

private:
    QLabel* counts_ = nullptr;        // LabelCounts
    QTableWidget* notes_ = nullptr;   // GridNotes
    QPushButton* import_ = nullptr;   // CommandOK
    QPushButton* cancel_ = nullptr;   // CommandCancel
};

}  // namespace tovel
