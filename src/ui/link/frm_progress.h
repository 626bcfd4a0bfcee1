#pragma once
// FrmProgress: the modal progress window of a memory read or write. It has no
// close box: the transfer closes it when it ends (finish). It shows the bar
// ProgressBar1 and the percentage Label2 ("n%", only rising within one pass)
// after the words Label1, the blocks done of all (LabelBlocks) and the time
// left (LabelTimeLeft), and a Cancel button (CommandCancel) that asks the
// transfer to end after the frame under way.
#include <QDialog>

#include <cstdint>
#include <functional>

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
    // Milliseconds on a steady clock; the time left is measured with it.
    using Clock = std::function<int64_t()>;

    FrmProgress(const LanguageTable& texts, LinkOperation operation, QWidget* parent = nullptr);

    // A progress report of the link: block 0 / percent 0 restarts the display
    // at "0%" (after the failure prompt's OK, or when verification begins).
    void showProgress(const LinkProgress& progress);
    // SetProgressValue: the bar and Label2 show value (kept within 0..100).
    void SetProgressValue(int value);
    // The transfer ended: closes the window (also when it runs modally, and
    // before exec() when the transfer ended first).
    void finish();

    // Another clock for the time left (the pictures of the window); the pass
    // under way starts again on it.
    void setClock(Clock clock);

    bool cancelWasRequested() const { return cancelling_; }

    int exec() override;

Q_SIGNALS:
    // CommandCancel (or Escape) was pressed; the window stays until finish().
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls(const LanguageTable& texts);
    void restartPass();
    void showBlocks(const LinkProgress& progress);
    void showStage();
    void requestCancel();
    QString timeLeftText(int seconds) const;

    // The texts shown while the transfer runs, looked up once: the window
    // changes them at every block, between the radio's replies.
    struct RunningTexts {
        QString blocks, secondsLeft, minutesLeft, verifying, cancelling;
    } texts_;
    QLabel* words_ = nullptr;      // Label1
    QLabel* percent_ = nullptr;    // Label2
    QProgressBar* bar_ = nullptr;  // ProgressBar1
    QLabel* blocks_ = nullptr;     // LabelBlocks
    QLabel* timeLeft_ = nullptr;   // LabelTimeLeft
    QLabel* stage_ = nullptr;      // LabelStage: verifying or cancelling
    QPushButton* cancel_ = nullptr;  // CommandCancel

    Clock clock_;
    int64_t passStartMs_ = 0;
    int64_t labelsShownMs_ = INT64_MIN / 2;  // the block count and time left were last drawn
    static constexpr int64_t kLabelIntervalMs = 100;
    int shownPercent_ = 0;
    bool verifying_ = false;
    bool cancelling_ = false;
    bool finished_ = false;
};

}  // namespace tovel
