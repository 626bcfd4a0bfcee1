#pragma once
// FrmProgress: the modal progress window of a memory read or write. It has no
// close box: the transfer closes it when it ends (finish). It shows the bar
// ProgressBar1 and the percentage Label2 ("n%", only rising within one pass)
// after the words Label1, the blocks done of all (LabelBlocks) and the time
// left (LabelTimeLeft), and a Cancel button (CommandCancel) that asks the
// transfer to end after the frame under way.
#include <QDialog>

#include "link/link_outcome.h"
#include "link/link_session.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tovel {

class LanguageTable;

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    FrmProgress(const LanguageTable& texts, LinkOperation operation, QWidget* parent = nullptr);

    // A progress report of the link: block 0 / percent 0 restarts the display
    // at "0%" (after the failure prompt's OK, or when verification begins).
    void showProgress(const LinkProgress& progress);
    // SetProgressValue: the bar and Label2 show value.
    void SetProgressValue(int value);
    // The transfer ended: closes the window (also when it runs modally).
    void finish();

Q_SIGNALS:
    // CommandCancel (or Escape) was pressed; the window stays until finish().
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool finished_ = false;
};

}  // namespace tovel
