#pragma once
// FrmOptFeatures, the optional features: the radio-wide settings (display
// mode, time-out timer, scan, key beep, tuning step) and the common channel
// (tones, TSQ, busy lockout, AM/FM, repeater, NB/ANL, AM/FM lock). Factory
// mode adds echo lock, echo, roger-beep function and the power levels with
// the levels allowed. Every change is stored at once, one field per change.
#include <QWidget>

#include <map>
#include <vector>

#include "base/registration.h"
#include "features/feature_editing.h"
#include "window_names.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tovel {

class FrmOptFeatures : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit FrmOptFeatures(FeatureEditing& editing, QWidget* parent = nullptr);
    ~FrmOptFeatures() override;

    // Writes one control's value into the document: Combo1(n) is n, Check1(n) is 100 + n.
    void SaveOptFeat(int id);
    // Enables or disables the common-channel frame with everything in it.
    void EnablePublic(bool enable);
    // Rebuilds the common channel's roger-beep choice from the usable patterns.
    void ShowRBOpt();
    // Every control as the document now holds it.
    void showDocument() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QComboBox* addCombo(int n, QWidget* parent);
    QCheckBox* addCheck(int n, QWidget* parent);
    void ChangShowByLanguage();
    void showStoredValues();
    void fillPowerPicker(int n, const std::vector<int>& levels, int shownLevel);
    void showBusyLockoutTexts(const std::vector<int>& textIds);
    void hideFactoryControls();
    void Combo1_Click(int n);
    void Check1_Click(int n);

    FeatureEditing& editing_;
    QGroupBox* frame1_ = nullptr;  // Frame1: the radio-wide settings
    QGroupBox* frame3_ = nullptr;  // Frame3: the common channel
    QWidget* powerRow_ = nullptr;  // the factory power levels, at the foot of Frame3
    std::map<int, QComboBox*> combos_;  // Combo1(n)
    std::map<int, QLabel*> labels_;     // Label1(n), left of Combo1(n)
    std::map<int, QCheckBox*> checks_;  // Check1(n)
    QComboBox* rogerBeep_ = nullptr;    // Combo1(35): kept filled, never shown on this model
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    bool loading_ = false;
    Registration showRBOpt_;  // the channel store redraws the roger-beep choice while the window is open
};

}  // namespace tovel
