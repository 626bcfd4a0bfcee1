/*
 * Runs the modal progress window of a memory transfer. The link feeds showProgress, which moves
 * the bar forward and restarts the pass on a zero report. It redraws the block count, the time
 * left and the stage line at most once per kLabelIntervalMs, unless the percentage changed or the
 * last block arrived. Cancel and Escape only set cancelling_ and emit cancelRequested; the window
 * refuses to close until finish() sets finished_, and exec() returns at once if finish() came
 * first. The time left is measured on clock_ from the start of the current pass.
 */
#include "link/frm_progress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "base/text_ids.h"
#include "link/transfer_estimate.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// A steady clock, so changes to the wall clock during a transfer do not skew the time left.
int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The text of id with "%1", "%2" filled in (a text without them stays as it is).
QString filled(QString text, int first, int second = 0) {
    // Example: filled("%1 of %2", 5, 704) gives "5 of 704".
    return text.replace(QLatin1String("%1"), QString::number(first))
        .replace(QLatin1String("%2"), QString::number(second));
}

int widestText(const QWidget* widget, const QStringList& texts) {
    int widest = 0;
    // Used to reserve each label's widest text as its minimum width, so the fixed-size window does
    // not grow during a transfer.
    for (const QString& text : texts) widest = std::max(widest, widget->fontMetrics().horizontalAdvance(text));
    return widest;
}

}  // namespace

FrmProgress::FrmProgress(const LanguageTable& texts, LinkOperation operation, QWidget* parent)
    : QDialog(parent),
      texts_{LanguageText(texts, text_id::kProgressBlocks), LanguageText(texts, text_id::kProgressSecondsLeft),
             LanguageText(texts, text_id::kProgressMinutesLeft), LanguageText(texts, text_id::kProgressVerifying),
             LanguageText(texts, text_id::kProgressCancelling)},
      clock_(steadyMilliseconds) {
    setObjectName(QStringLiteral("FrmProgress"));
    setModal(true);
    // A title and no close box: the transfer closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(LanguageText(
        texts, operation == LinkOperation::WriteMemory ? text_id::kProgressWrite : text_id::kProgressRead));
    buildControls(texts);
    SetProgressValue(0);
    restartPass();
}

void FrmProgress::buildControls(const LanguageTable& texts) {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Label1 ends just in front of the percentage, which keeps the width of "100%".
    words_ = new QLabel(LanguageText(texts, text_id::kProgressLabel), this);
    words_->setObjectName(QStringLiteral("Label1"));
    words_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_ = new QLabel(QStringLiteral("0%"), this);
    percent_->setObjectName(QStringLiteral("Label2"));
    percent_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    percent_->setFixedWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
    auto* percentRow = new QHBoxLayout;
    percentRow->setSpacing(4);
    percentRow->addStretch(1);
    percentRow->addWidget(words_);
    percentRow->addWidget(percent_);
    percentRow->addStretch(1);
    outer->addLayout(percentRow);

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);  // Label2 shows the number
    bar_->setMinimumWidth(360);
    outer->addWidget(bar_);

    blocks_ = new QLabel(this);
    blocks_->setObjectName(QStringLiteral("LabelBlocks"));
    // The minimum width comes from the filled count text, so the label's width does not change as
    // the counts grow.
    blocks_->setMinimumWidth(widestText(blocks_, {filled(texts_.blocks, 704, 704)}));
    timeLeft_ = new QLabel(this);
    timeLeft_->setObjectName(QStringLiteral("LabelTimeLeft"));
    timeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width is the wider of a 59-second text and a 59-minute-59-second text.
    timeLeft_->setMinimumWidth(widestText(timeLeft_, {filled(texts_.secondsLeft, 59),
                                                      filled(texts_.minutesLeft, 59, 59)}));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(blocks_);
    countRow->addStretch(1);
    countRow->addWidget(timeLeft_);
    outer->addLayout(countRow);

    // The line keeps its place while it is blank, so the window does not jump.
    stage_ = new QLabel(this);
    stage_->setObjectName(QStringLiteral("LabelStage"));
    stage_->setMinimumHeight(stage_->fontMetrics().height());
    stage_->setMinimumWidth(widestText(stage_, {LanguageText(texts, text_id::kProgressVerifying),
                                                LanguageText(texts, text_id::kProgressCancelling)}));
    outer->addWidget(stage_);

    cancel_ = new QPushButton(LanguageText(texts, text_id::kButtonCancel), this);
    cancel_->setObjectName(QStringLiteral("CommandCancel"));
    cancel_->setAutoDefault(false);  // Enter does not stop a transfer
    connect(cancel_, &QPushButton::clicked, this, [this] { requestCancel(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cancel_);
    outer->addLayout(buttonRow);
}

void FrmProgress::showProgress(const LinkProgress& progress) {
    verifying_ = progress.verifying;
    bool changed = true;
    // A 0/0 report resets the bar and the pass start, so the time left of a new pass (for example
    // verification) is not measured from the start of the first pass.
    if (progress.block == 0 && progress.percent == 0) {
        SetProgressValue(0);
        restartPass();
    } else if (progress.percent > shownPercent_) {
        SetProgressValue(progress.percent);
    } else {
        changed = false;
    }
    // Between percentages the block count and the time left are redrawn a few
    // times a second, not at every block: each redraw costs time between the
    // radio's replies.
    const int64_t now = clock_();
    // Example: with an unchanged percentage, reports at 1000, 1050 and 1120 ms redraw at 1000 and
    // 1120 only. The last block (block == blockCount) is always drawn. The starting value
    // INT64_MIN/2 lets the first report pass without overflowing the subtraction.
    if (!changed && progress.block != progress.blockCount && now - labelsShownMs_ < kLabelIntervalMs) return;
    labelsShownMs_ = now;
    showBlocks(progress);
    showStage();
}

void FrmProgress::SetProgressValue(int value) {
    // Example: 120 shows as 100 and -5 as 0.
    shownPercent_ = std::clamp(value, 0, 100);
    bar_->setValue(shownPercent_);
    percent_->setText(QString::number(shownPercent_) + QLatin1Char('%'));
}

void FrmProgress::restartPass() {
    passStartMs_ = clock_();
    blocks_->clear();
    timeLeft_->clear();
}

void FrmProgress::setClock(Clock clock) {
    clock_ = std::move(clock);
    // The pass start is taken again, because the old start was measured on the other clock's time
    // base.
    passStartMs_ = clock_();
}

void FrmProgress::showBlocks(const LinkProgress& progress) {
    // At block 0, or with no known count, both lines are blank.
    if (progress.block <= 0 || progress.blockCount <= 0) {
        blocks_->clear();
        timeLeft_->clear();
        return;
    }
    blocks_->setText(filled(texts_.blocks, progress.block, progress.blockCount));
    // When transferSecondsLeft gives no value, the time left is left blank.
    const auto seconds = transferSecondsLeft(progress.block, progress.blockCount, clock_() - passStartMs_);
    timeLeft_->setText(seconds ? timeLeftText(*seconds) : QString());
}

QString FrmProgress::timeLeftText(int seconds) const {
    // Example: 125 seconds gives the minutes text filled with 2 and 5.
    if (seconds < 60) return filled(texts_.secondsLeft, seconds);
    return filled(texts_.minutesLeft, seconds / 60, seconds % 60);
}

void FrmProgress::showStage() {
    // Cancelling takes precedence over verifying on the stage line.
    if (cancelling_) stage_->setText(texts_.cancelling);
    else if (verifying_) stage_->setText(texts_.verifying);
    else stage_->clear();
}

void FrmProgress::requestCancel() {
    // A second press, or a press after finish, does nothing, so cancelRequested is emitted at most
    // once.
    if (cancelling_ || finished_) return;
    cancelling_ = true;
    cancel_->setEnabled(false);
    showStage();
    Q_EMIT cancelRequested();
}

void FrmProgress::finish() {
    finished_ = true;
    // done() ends a running exec and sets the result, so a later exec returns that result without
    // showing the window.
    done(QDialog::Accepted);
}

int FrmProgress::exec() {
    // A transfer that ended before the window ran has nothing left to show.
    if (finished_) return result();
    return QDialog::exec();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open against any close request until finish has run.
    if (finished_) event->accept();
    else event->ignore();
}

// Escape asks the transfer to stop, as Cancel does.
void FrmProgress::reject() { requestCancel(); }

}  // namespace tovel
