#pragma once
// FrmToneTips, the prompt-tone window (factory mode): the eight roger-beep
// patterns, one per tab of TabStrip1, sharing one set of controls. Every
// choice is written into the document at once; the number of passes and the
// durations keep at least one pattern usable as roger beep. Play sounds the
// shown pattern through the computer's sound output while the window stays
// usable; Picture1 draws the pattern as bars.
#include <QFrame>
#include <QWidget>

#include <array>
#include <memory>

#include "base/language.h"
#include "base/prompt.h"
#include "base/timer.h"
#include "channels/channel_store.h"
#include "document/session.h"
#include "features/roger_beep_patterns.h"
#include "features/tone_player.h"
#include "window_names.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace tovel {

// Picture1: the bars of the pattern it is given, redrawn on request.
class PatternGraph : public QFrame {
public:
    explicit PatternGraph(QWidget* parent = nullptr);
    void setPattern(const RogerBeepPattern* pattern) { pattern_ = pattern; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RogerBeepPattern* pattern_ = nullptr;
};

class FrmToneTips : public QWidget, public DocumentView {
public:
    // timer paces the playback, generator sounds its tones; the window owns both.
    FrmToneTips(DocumentSession& session, ChannelStore& store, const LanguageTable& texts, Messenger& messages,
                std::unique_ptr<Timer> timer, std::unique_ptr<ToneGenerator> generator, QWidget* parent = nullptr);
    ~FrmToneTips() override;

    // The pattern the controls show, 1 ... 8.
    int currentPattern() const { return editor_.current(); }
    bool playing() const { return player_->playing(); }
    // The current pattern as the document now holds it.
    void showDocument() override { showPattern(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setCaptions();
    void fillLists();
    // Shows the current pattern (storing what its controls show) and redraws the graph.
    void showPattern();
    void select(const PatternEntries& entries);
    void onTab(int index);
    void onPasses();
    void onPause();
    void onFrequency(int step);
    void onDuration(int step);
    void onPlay();
    void onStop();
    void redrawGraph();
    QString text(int id) const;

    RogerBeepEditor editor_;
    const LanguageTable& texts_;
    Messenger& messages_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<ToneGenerator> generator_;
    std::unique_ptr<TonePlayer> player_;

    QTabBar* tabs_ = nullptr;          // TabStrip1
    QComboBox* passes_ = nullptr;      // Combo1(0)
    QComboBox* pause_ = nullptr;       // Combo2(0)
    std::array<QComboBox*, kRogerBeepSteps> frequency_{};  // Combo3(0 ... 13)
    std::array<QComboBox*, kRogerBeepSteps> duration_{};   // Combo4(0 ... 13)
    std::array<QLabel*, kRogerBeepSteps> stepLabels_{};    // Label5(0 ... 13)
    PatternGraph* graph_ = nullptr;    // Picture1(0)
    QPushButton* play_ = nullptr;      // Command1(0)
    QPushButton* stop_ = nullptr;      // Command2(0)
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace tovel
