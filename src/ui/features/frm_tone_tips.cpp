/*
 * Edits roger-beep patterns, one per tab, and shows each one as a bar graph and as sound. editor_
 * holds the pattern being shown: a tab switch loads a pattern into it, and select copies its entry
 * indexes into every drop-down. Each user choice is stored through editor_. When a store is
 * refused, the drop-down returns to the stored entry. player_ fetches the pattern through a
 * callback each time it plays, so it always plays what is on screen. The list entries must be
 * filled before any pattern is selected, because selection goes by index.
 */
#include "features/frm_tone_tips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/main_window_rules.h"
#include "base/text_ids.h"
#include "channels/channel_editing.h"
#include "channels/key_filters.h"
#include "window_helpers.h"

namespace tovel {
namespace {


// Integer division rounds down, and the added pixel keeps the gap at or above 100 twips.
constexpr int kLabelGap = 100 / kTwipsPerPixel + 1;  // labels stand 100 twips left of their drop-down
// Each of the two columns holds half the steps.
constexpr int kRowsPerColumn = kRogerBeepSteps / 2;

void fillCombo(QComboBox* combo, const std::vector<std::string>& entries) {
    combo->clear();
    for (const std::string& entry : entries) combo->addItem(qs(entry));
}

}  // namespace

// Auto-fill paints the white window colour behind the bars.
PatternGraph::PatternGraph(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

// With no pattern set, only the frame is drawn.
void PatternGraph::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!pattern_) return;
    // The picture's scale is in twips, as the bars are measured.
    const QRect inside = contentsRect();
    QPainter painter(this);
    painter.translate(inside.topLeft());
    // barGraph works in twips, so the pixel size is scaled up for it and each bar is scaled back
    // down. Red bars keep their colour; every other colour is drawn blue.
    for (const Bar& bar : barGraph(*pattern_, inside.width() * kTwipsPerPixel, inside.height() * kTwipsPerPixel)) {
        const QRectF area(bar.left / double(kTwipsPerPixel), bar.top / double(kTwipsPerPixel),
                          bar.width / double(kTwipsPerPixel), bar.height / double(kTwipsPerPixel));
        painter.fillRect(area, bar.colour == BarColour::kRed ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
}

FrmToneTips::FrmToneTips(DocumentSession& session, ChannelStore& store, const LanguageTable& texts,
                         Messenger& messages, std::unique_ptr<Timer> timer, std::unique_ptr<ToneGenerator> generator,
                         QWidget* parent)
    : QWidget(parent),
      editor_(session, store),
      texts_(texts),
      messages_(messages),
      timer_(std::move(timer)),
      generator_(std::move(generator)) {
    setObjectName(QStringLiteral("FrmToneTips"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The player is created before the load so the button handler wired in buildControls has
    // something to call.
    player_ = std::make_unique<TonePlayer>(*timer_, *generator_,
                                           [this]() -> const RogerBeepPattern& { return editor_.pattern(); });
    guarded(messages_, "FrmToneTips_Form_Load", [this] {
        buildControls();
        help_->hide();
        setCaptions();
        fillLists();
        player_->playingChanged = [this](bool playing) { play_->setEnabled(!playing); };
        tabs_->setCurrentIndex(0);
        // Tab index 0 is pattern 1: patterns are numbered from 1.
        editor_.showPattern(tabs_->currentIndex() + 1);
        showPattern();
    });
}

FrmToneTips::~FrmToneTips() {
    // The callback is cleared before the player goes, so nothing the player reports as it stops
    // can reach play_.
    player_->playingChanged = nullptr;
    player_.reset();
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

QString FrmToneTips::text(int id) const { return LanguageText(texts_, id); }

void FrmToneTips::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setSpacing(0);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    // Tab index plus one is the pattern number, which onTab relies on.
    for (int n = 1; n <= kRogerBeepPatterns; ++n) tabs_->addTab(QString::number(n));
    outer->addWidget(tabs_);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(kLabelGap);

    auto label = [frame](const QString& name, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
        auto* l = new QLabel(frame);
        l->setObjectName(name);
        l->setAlignment(alignment);
        return l;
    };
    auto combo = [this, frame](const QString& name) {
        auto* c = new QComboBox(frame);
        c->setObjectName(name);
        c->setMaxVisibleItems(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        enterMovesFocus(c);
        // Characters above code 127 select nothing.
        installKeyRule(c, [](QKeyEvent* key) { return typedChar(key) > 127; });
        return c;
    };

    // Top row: number of passes and pause.
    auto* top = new QHBoxLayout;
    top->setSpacing(kLabelGap);
    QLabel* passesLabel = label(QStringLiteral("Label1_0"));
    passes_ = combo(QStringLiteral("Combo1_0"));
    QLabel* pauseLabel = label(QStringLiteral("Label2_0"));
    pause_ = combo(QStringLiteral("Combo2_0"));
    top->addWidget(passesLabel);
    top->addWidget(passes_);
    top->addSpacing(24);
    top->addWidget(pauseLabel);
    top->addWidget(pause_);
    top->addStretch(1);
    // The top row spans all seven grid columns above the steps.
    grid->addLayout(top, 0, 0, 1, 7);

    // Steps 1 ... 7 on the left, 8 ... 14 on the right: caption, frequency, duration,
    // under a heading pair of their column.
    for (int column = 0; column < 2; ++column) {
        const int left = column * 4;
        grid->addWidget(label(QStringLiteral("Label3_%1").arg(column), Qt::AlignLeft | Qt::AlignBottom), 1, left + 1);
        grid->addWidget(label(QStringLiteral("Label4_%1").arg(column), Qt::AlignLeft | Qt::AlignBottom), 1, left + 2);
    }
    for (int step = 0; step < kRogerBeepSteps; ++step) {
        // For example, step index 9 with seven rows per column goes to row 2 + 2 = 4 at left 4,
        // the third row of the right column.
        const int row = 2 + step % kRowsPerColumn;
        const int left = step < kRowsPerColumn ? 0 : 4;
        stepLabels_[step] = label(QStringLiteral("Label5_%1").arg(step));
        frequency_[step] = combo(QStringLiteral("Combo3_%1").arg(step));
        duration_[step] = combo(QStringLiteral("Combo4_%1").arg(step));
        grid->addWidget(stepLabels_[step], row, left);
        grid->addWidget(frequency_[step], row, left + 1);
        grid->addWidget(duration_[step], row, left + 2);
    }
    // Column 3 is the empty gap between the left and right step groups.
    grid->setColumnMinimumWidth(3, 24);

    // The graph across the frame, play and stop at its right.
    graph_ = new PatternGraph(frame);
    graph_->setObjectName(QStringLiteral("Picture1_0"));
    graph_->setMinimumHeight(110);
    // The graph spans columns 0 to 5 below the last step row, and column 6 holds play and stop.
    grid->addWidget(graph_, 2 + kRowsPerColumn, 0, 1, 6);
    auto* buttons = new QVBoxLayout;
    play_ = new QPushButton(frame);
    play_->setObjectName(QStringLiteral("Command1_0"));
    stop_ = new QPushButton(frame);
    stop_->setObjectName(QStringLiteral("Command2_0"));
    buttons->addWidget(play_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2 + kRowsPerColumn, 6);

    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(0, 8, 0, 0);
    foot->addStretch(1);
    help_ = new QPushButton(this);
    help_->setObjectName(QStringLiteral("CommandHelp"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CommandClose"));
    foot->addWidget(help_);
    foot->addWidget(close_);
    outer->addLayout(foot);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { onTab(index); });
    connect(passes_, &QComboBox::activated, this, [this] { onPasses(); });
    connect(pause_, &QComboBox::activated, this, [this] { onPause(); });
    for (int step = 0; step < kRogerBeepSteps; ++step) {
        connect(frequency_[step], &QComboBox::activated, this, [this, step] { onFrequency(step); });
        connect(duration_[step], &QComboBox::activated, this, [this, step] { onDuration(step); });
    }
    connect(play_, &QPushButton::clicked, this, [this] { onPlay(); });
    connect(stop_, &QPushButton::clicked, this, [this] { onStop(); });
    connect(close_, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
}

void FrmToneTips::setCaptions() {
    setWindowTitle(text(text_id::kToneTipsCaption));
    for (int n = 1; n <= kRogerBeepPatterns; ++n)
        tabs_->setTabText(n - 1, text(text_id::kToneTipsTab) + QLatin1Char(' ') + QString::number(n));
    // The labels are found by the object names given in buildControls, so those names must stay in
    // step.
    findChild<QLabel*>(QStringLiteral("Label1_0"))->setText(text(text_id::kToneTipsPasses));
    findChild<QLabel*>(QStringLiteral("Label2_0"))->setText(text(text_id::kToneTipsPause));
    for (int column = 0; column < 2; ++column) {
        findChild<QLabel*>(QStringLiteral("Label3_%1").arg(column))->setText(text(text_id::kToneTipsFrequency));
        findChild<QLabel*>(QStringLiteral("Label4_%1").arg(column))->setText(text(text_id::kToneTipsDuration));
    }
    // The step captions use consecutive text ids starting at kToneTipsStep1.
    for (int step = 0; step < kRogerBeepSteps; ++step) stepLabels_[step]->setText(text(text_id::kToneTipsStep1 + step));
    play_->setText(text(text_id::kToneTipsPlay));
    stop_->setText(text(text_id::kToneTipsStop));
    SetCloseHelpCaptions(this, texts_);
}

void FrmToneTips::fillLists() {
    // Pause and every duration share the same ten-millisecond list. The frequency list gets the
    // silence text, and the passes list gets the off text.
    fillCombo(passes_, passEntries(toStd(text(text_id::kToneTipsPassesOff))));
    const auto tens = tenMillisecondEntries();
    fillCombo(pause_, tens);
    const auto frequencies = frequencyEntries(toStd(text(text_id::kToneTipsSilence)));
    for (int step = 0; step < kRogerBeepSteps; ++step) {
        fillCombo(frequency_[step], frequencies);
        fillCombo(duration_[step], tens);
    }
}

void FrmToneTips::showPattern() {
    select(entriesOf(editor_.pattern()));
    redrawGraph();
}

// Every control is set by entry index, so the lists from fillLists must already be in place.
void FrmToneTips::select(const PatternEntries& entries) {
    passes_->setCurrentIndex(entries.passes);
    pause_->setCurrentIndex(entries.pause);
    for (int step = 0; step < kRogerBeepSteps; ++step) {
        frequency_[step]->setCurrentIndex(entries.frequency[static_cast<std::size_t>(step)]);
        duration_[step]->setCurrentIndex(entries.duration[static_cast<std::size_t>(step)]);
    }
}

// The graph keeps a pointer to the editor's pattern, and update schedules a repaint that reads it
// then.
void FrmToneTips::redrawGraph() {
    graph_->setPattern(&editor_.pattern());
    graph_->update();
}

void FrmToneTips::onTab(int index) {
    // Index −1 and the tab whose pattern is already shown are ignored.
    if (index < 0 || index + 1 == editor_.current()) return;
    guarded(messages_, "FrmToneTips_TabStrip1_Click", [&] {
        editor_.showPattern(index + 1);
        showPattern();
    });
}

void FrmToneTips::onPasses() {
    guarded(messages_, "FrmToneTips_Combo1_Click", [this] {
        // When the store is refused, the combo goes back to the passes the pattern still holds.
        if (!editor_.storePasses(passes_->currentIndex()))
            passes_->setCurrentIndex(entriesOf(editor_.pattern()).passes);
    });
}

void FrmToneTips::onPause() {
    guarded(messages_, "FrmToneTips_Combo2_Click", [this] { editor_.storePause(pause_->currentIndex()); });
}

void FrmToneTips::onFrequency(int step) {
    guarded(messages_, "FrmToneTips_Combo3_Click", [this, step] {
        // The pause and frequency stores have no refusal case, but the graph is redrawn here
        // because the frequency changes the bars.
        editor_.storeFrequency(step, frequency_[step]->currentIndex());
        redrawGraph();
    });
}

void FrmToneTips::onDuration(int step) {
    guarded(messages_, "FrmToneTips_Combo4_Click", [this, step] {
        // A refused duration returns that step's combo to the stored entry. The graph is redrawn
        // either way.
        if (!editor_.storeDuration(step, duration_[step]->currentIndex()))
            duration_[step]->setCurrentIndex(entriesOf(editor_.pattern()).duration[static_cast<std::size_t>(step)]);
        redrawGraph();
    });
}

void FrmToneTips::onPlay() {
    guarded(messages_, "FrmToneTips_Command1_Click", [this] {
        // Only kNoSoundOutput is reported to the user; other start results are silent here.
        if (player_->play() == TonePlayer::Start::kNoSoundOutput)
            messages_.show(text_id::kToneTipsNoSound, Buttons::Ok, Icon::Exclamation);
    });
}

void FrmToneTips::onStop() {
    player_->stop();
    // Play is re-enabled here directly, in addition to whatever playingChanged does.
    play_->setEnabled(true);
}

void FrmToneTips::closeEvent(QCloseEvent* event) {
    // Sound stops before the window closes.
    player_->stop();
    QWidget::closeEvent(event);
}

}  // namespace tovel
