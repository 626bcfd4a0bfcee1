#include "link/frm_progress.h"

#include <QCloseEvent>

namespace tovel {

// Stand-in until the window is built: no controls yet.
FrmProgress::FrmProgress(const LanguageTable&, LinkOperation, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgress"));
    setModal(true);
}

void FrmProgress::showProgress(const LinkProgress& progress) { SetProgressValue(progress.percent); }
void FrmProgress::SetProgressValue(int) {}

void FrmProgress::finish() {
    finished_ = true;
    done(QDialog::Accepted);
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    if (!finished_) event->ignore();
}

void FrmProgress::reject() { Q_EMIT cancelRequested(); }

}  // namespace tovel
