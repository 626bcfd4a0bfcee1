/*
 * Shows and edits the radio-wide optional features and the common channel, with factory-only
 * controls that are hidden outside factory mode. The constructor builds the controls and fills
 * every list with its captions. Only then does it select the stored values, while loading_ is set
 * so that the handlers ignore those changes. Each user choice reaches Combo1_Click or
 * Check1_Click, which wrap SaveOptFeat in one recorded change. SaveOptFeat tells combos from
 * checks by id: a combo is its number n, and a check is kCheck + n. While the window is open, the
 * channel store calls ShowRBOpt through the showRBOpt_ registration, and closing the window drops
 * it.
 */
#include "features/frm_opt_features.h"
#include "base/fixed_texts.h"
#include "base/text_ids.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "channels/channel_editing.h"
#include "features/opt_features.h"
#include "freq/tones.h"
#include "window_helpers.h"

namespace tovel {
namespace {

using namespace opt_control;

// A label stands 100 twips left of its drop-down.
constexpr int kLabelGapTwips = 100;
// Outside factory mode the power row goes and Frame1, Frame3 and the window
// are this much shorter.
constexpr int kFactoryRowsTwips = 700;
// Space in pixels between the rows of each grid and between the frames.
constexpr int kRowSpacing = 6;
constexpr int kColumnGap = 16;  // between the two columns of a frame

}  // namespace

// loading_ is cleared again after the guarded block, so a load that stops before its own reset
// cannot leave the window ignoring every click.
FrmOptFeatures::FrmOptFeatures(FeatureEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmOptFeatures"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: buildControls creates help_ and the maps, ChangShowByLanguage fills the
    // lists, and showStoredValues can only select by index once those entries exist.
    guarded(editing_.messages, "FrmOptFeatures_Form_Load", [this] {
        buildControls();
        help_->hide();
        ChangShowByLanguage();
        loading_ = true;
        showStoredValues();
        loading_ = false;
        if (!editing_.settings.factoryMode) hideFactoryControls();
        // The registration lives in showRBOpt_ until closeEvent resets it.
        showRBOpt_ = editing_.store.views().showRBOpt.set([this] { ShowRBOpt(); });
    });
    loading_ = false;
}

FrmOptFeatures::~FrmOptFeatures() {
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FrmOptFeatures::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A closed window is no longer the open one, even before it is deleted.
    if (event->isAccepted()) showRBOpt_.reset();
}

// Registers the combo and its label under the same n; a second call with the same n would replace
// both map entries. QComboBox::activated fires only on a user's choice, so selecting by code never
// saves.
QComboBox* FrmOptFeatures::addCombo(int n, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("Combo1_%1").arg(n));
    combo->setMaxVisibleItems(20);
    combos_[n] = combo;
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label1_%1").arg(n));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels_[n] = label;
    connect(combo, &QComboBox::activated, this, [this, n] { Combo1_Click(n); });
    enterMovesFocus(combo);
    return combo;
}

// QCheckBox::clicked is not emitted by setChecked, so showStoredValues can set boxes without
// storing anything.
QCheckBox* FrmOptFeatures::addCheck(int n, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QStringLiteral("Check1_%1").arg(n));
    checks_[n] = box;
    connect(box, &QCheckBox::clicked, this, [this, n] { Check1_Click(n); });
    enterMovesFocus(box);
    return box;
}

void FrmOptFeatures::buildControls() {
    const int gap = twipsToPixels(kLabelGapTwips);
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setSpacing(kRowSpacing);

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* frame1Layout = new QVBoxLayout(frame1_);
    frame1Layout->setSpacing(kRowSpacing);
    outer->addWidget(frame1_);

    // Each row: label and drop-down, a gap, then a second label and drop-down
    // or a check box. Created in the order Tab and Enter walk.
    auto newGrid = [gap] {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(gap);
        grid->setVerticalSpacing(kRowSpacing);
        grid->setColumnMinimumWidth(2, kColumnGap);
        return grid;
    };
    auto place = [this](QGridLayout* grid, int row, int column, int n) {
        grid->addWidget(labels_.at(n), row, column);
        grid->addWidget(combos_.at(n), row, column + 1);
    };

    QGridLayout* upper = newGrid();
    // The array order is also the row order: row 0 is the display mode and row 5 the tuning step.
    const int leftColumn[] = {kDisplayMode, kTimeoutTimer, kScanMode, kScanResume, kKeyBeep, kTuningStep};
    for (int n : leftColumn) addCombo(n, frame1_);
    for (int n : {kEchoLock, kEcho, kRogerBeepFunction}) addCombo(n, frame1_);
    for (int row = 0; row < 6; ++row) place(upper, row, 0, leftColumn[row]);
    place(upper, 0, 3, kEchoLock);
    place(upper, 1, 3, kEcho);
    place(upper, 2, 3, kRogerBeepFunction);
    // Check1(7) sits under the left column, spanning the drop-down, gap and right label columns;
    // its state enables or disables Frame3.
    upper->addWidget(addCheck(7, frame1_), 6, 1, 1, 4);
    upper->setColumnStretch(5, 1);
    frame1Layout->addLayout(upper);

    // Frame3 is nested in Frame1. EnablePublic disables only Frame3, so the radio-wide settings
    // stay usable.
    frame3_ = new QGroupBox(frame1_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* frame3Layout = new QVBoxLayout(frame3_);
    frame3Layout->setSpacing(kRowSpacing);
    frame1Layout->addWidget(frame3_);

    QGridLayout* common = newGrid();
    // Combos and checks are created interleaved to set the Tab order, and their grid cells are
    // fixed afterwards by place.
    addCombo(kDecodeTone, frame3_);
    common->addWidget(addCheck(10, frame3_), 0, 3, 1, 2);
    addCombo(kEncodeTone, frame3_);
    addCombo(kTsq, frame3_);
    addCombo(kBusyLockout, frame3_);
    common->addWidget(addCheck(18, frame3_), 2, 3, 1, 2);
    addCombo(kModulation, frame3_);
    addCombo(kRepeaterOffset, frame3_);
    common->addWidget(addCheck(17, frame3_), 4, 3, 1, 2);
    place(common, 0, 0, kDecodeTone);
    place(common, 1, 0, kEncodeTone);
    place(common, 1, 3, kTsq);
    place(common, 2, 0, kBusyLockout);
    place(common, 3, 0, kModulation);
    place(common, 4, 0, kRepeaterOffset);
    common->setColumnStretch(5, 1);
    frame3Layout->addLayout(common);

    // The factory power levels share one row of the frame's foot, exactly as
    // high as the window grows in factory mode.
    powerRow_ = new QWidget(frame3_);
    powerRow_->setObjectName(QStringLiteral("PowerRow"));
    // Together with the row spacing before it, this row takes exactly kFactoryRowsTwips. Hiding it
    // therefore shortens the frame by that amount.
    powerRow_->setFixedHeight(twipsToPixels(kFactoryRowsTwips) - kRowSpacing);
    auto* powerLayout = new QHBoxLayout(powerRow_);
    powerLayout->setContentsMargins(0, 0, 0, 0);
    powerLayout->setSpacing(gap);
    for (int n : {kAmPower, kFmPower}) {
        addCombo(n, powerRow_);
        // Puts a column gap between the AM group and the FM group.
        if (n == kFmPower) powerLayout->addSpacing(kColumnGap);
        powerLayout->addWidget(labels_.at(n), 0, Qt::AlignVCenter);
        powerLayout->addWidget(combos_.at(n), 0, Qt::AlignVCenter);
        // AM gets Check1(19) and Check1(20), FM gets Check1(21) to Check1(23). Check1_Click
        // rebuilds the matching power picker when one of these changes.
        for (int check : n == kAmPower ? std::vector<int>{19, 20} : std::vector<int>{21, 22, 23})
            powerLayout->addWidget(addCheck(check, powerRow_), 0, Qt::AlignVCenter);
    }
    powerLayout->addStretch(1);
    frame3Layout->addWidget(powerRow_);

    // Not in any layout. SaveOptFeat reads it for kRogerBeepEntry, taking the value stored in the
    // chosen entry.
    rogerBeep_ = new QComboBox(frame3_);
    rogerBeep_->setObjectName(QStringLiteral("Combo1_35"));
    rogerBeep_->hide();

    const HelpCloseButtons row = addHelpCloseRow(this, outer);
    help_ = row.help;
    close_ = row.close;
}

// A caption whose control number is kCheck or above labels Check1(control − kCheck). Any other
// caption labels Label1(control).
void FrmOptFeatures::ChangShowByLanguage() {
    setWindowTitle(editing_.text(text_id::kOptCaption));
    for (const FeatureCaption& c : optFeatureCaptions()) {
        const QString caption = c.textId ? editing_.text(c.textId) : QString::fromLatin1(c.literal);
        if (c.control >= kCheck) checks_.at(c.control - kCheck)->setText(caption);
        else labels_.at(c.control)->setText(caption);
    }

    // Clearing drops every selection, so showStoredValues must follow any call to this method.
    for (auto& [n, combo] : combos_) {
        combo->clear();
        for (const ListEntry& entry : optFeatureEntries(n))
            combo->addItem(entry.textId ? editing_.text(entry.textId) : qs(entry.literal));
    }
    const std::string noTone = toStd(editing_.text(text_id::kEditorOff));
    // The tone texts are appended after the entries from optFeatureEntries, and the "off" text is
    // handed to toneListTexts.
    for (int n : {kDecodeTone, kEncodeTone})
        for (const std::string& tone : toneListTexts(noTone)) combos_.at(n)->addItem(qs(tone));
    SetCloseHelpCaptions(this, editing_.texts);
}

// A combo with no stored index keeps its current selection. The power pickers are skipped here
// because fillPowerPicker rebuilds them with their levels as data.
void FrmOptFeatures::showStoredValues() {
    DocumentRecord& record = editing_.record();
    for (auto& [n, combo] : combos_)
        if (const auto index = storedIndex(record, n); index && n != kAmPower && n != kFmPower)
            SelectComboByIndex(combo, *index);
    for (auto& [n, box] : checks_)
        if (const auto checked = storedCheck(record, kCheck + n)) box->setChecked(*checked);
    ShowRBOpt();

    // A stored power level that is not allowed becomes the first allowed one at once.
    ChannelRecord& common = record.optFeatures.commonChannel;
    fillPowerPicker(kAmPower, applyAmPowerRule(common), common.amPowerLevel);
    fillPowerPicker(kFmPower, applyFmPowerRule(common), common.fmPowerLevel);

    // Frame3's enabled state is restored from Check1(7) after each reload.
    EnablePublic(checks_.at(7)->isChecked());
    normalisePowerOnMessage(record.optFeatures);
}

// The text of each entry is looked up from the level, and the level itself is stored as the
// entry's data. For example, with levels {1, 3} and shownLevel 3, the picker gets two entries and
// selects index 1. A level not in the list gives findData −1, so nothing is selected and
// SaveOptFeat leaves the field alone.
void FrmOptFeatures::fillPowerPicker(int n, const std::vector<int>& levels, int shownLevel) {
    QComboBox* picker = combos_.at(n);
    const int* texts = n == kAmPower ? kAmPowerTexts : kFmPowerTexts;
    picker->clear();
    for (int level : levels) picker->addItem(editing_.text(texts[level]), level);
    picker->setCurrentIndex(picker->findData(shownLevel));
}

// The entries are numbered patterns with the number as data. When no pattern is shown, the index
// is −1.
void FrmOptFeatures::ShowRBOpt() {
    const DocumentRecord& record = editing_.record();
    rogerBeep_->clear();
    for (int entry : commonRogerBeepChoices(record)) rogerBeep_->addItem(QString::number(entry), entry);
    const auto shown = commonRogerBeepShown(record);
    rogerBeep_->setCurrentIndex(shown ? rogerBeep_->findData(*shown) : -1);
}

void FrmOptFeatures::EnablePublic(bool enable) { frame3_->setEnabled(enable); }

// The hidden controls stay in the maps and are still filled and loaded; they are only not visible.
void FrmOptFeatures::hideFactoryControls() {
    for (int n : {kEchoLock, kEcho, kRogerBeepFunction}) {
        labels_.at(n)->hide();
        combos_.at(n)->hide();
    }
    powerRow_->hide();
}

// For example, Check1(7) arrives as kCheck + 7, is found in checks_ under 7, and stores 1 or 0. A
// combo id that is neither in combos_ nor kRogerBeepEntry leaves combo null and stores nothing.
void FrmOptFeatures::SaveOptFeat(int id) {
    DocumentRecord& record = editing_.record();
    if (id == kPowerOnMessage) {
        normalisePowerOnMessage(record.optFeatures);
        return;
    }
    if (id >= kCheck) {
        if (auto it = checks_.find(id - kCheck); it != checks_.end())
            tovel::SaveOptFeat(record, id, it->second->isChecked() ? 1 : 0);
        return;
    }
    QComboBox* combo = id == kRogerBeepEntry ? rogerBeep_ : nullptr;
    if (auto it = combos_.find(id); it != combos_.end()) combo = it->second;
    if (!combo || combo->currentIndex() < 0) return;  // no entry chosen: the field keeps its value
    // The power pickers and the roger-beep choice carry their stored value with each entry.
    const bool valueCarried = id == kAmPower || id == kFmPower || id == kRogerBeepEntry;
    const int value = valueCarried ? combo->currentData().toInt() : combo->currentIndex();
    // The decode tone is stored through setCommonDecodeTone on the common channel rather than
    // through the generic saver.
    if (id == kDecodeTone) setCommonDecodeTone(record.optFeatures.commonChannel, value);
    else tovel::SaveOptFeat(record, id, value);
}

// The loading flag keeps the selections made while reloading from being saved back.
void FrmOptFeatures::showDocument() {
    loading_ = true;
    showStoredValues();
    loading_ = false;
}

void FrmOptFeatures::Combo1_Click(int n) {
    if (loading_) return;
    guarded(editing_.messages, "FrmOptFeatures_Combo1_Click", [&] {
        editing_.session.recordChange({}, [&] { SaveOptFeat(n); });
        // Whether the decode tone's first entry is chosen decides the busy-lockout texts. This
        // runs after the recorded change, outside it.
        if (n == kDecodeTone) showBusyLockoutTexts(busyLockoutTexts(combos_.at(n)->currentIndex() != 0));
    });
}

void FrmOptFeatures::Check1_Click(int n) {
    if (loading_) return;
    guarded(editing_.messages, "FrmOptFeatures_Check1_Click", [&] {
        editing_.session.recordChange({}, [&] {
            SaveOptFeat(kCheck + n);
            ChannelRecord& common = editing_.record().optFeatures.commonChannel;
            // These refills happen inside the same recorded change, so a power level the new rule
            // moves is part of that change.
            if (n == 7) EnablePublic(checks_.at(n)->isChecked());
            else if (n == 19 || n == 20) fillPowerPicker(kAmPower, applyAmPowerRule(common), common.amPowerLevel);
            else if (n >= 21 && n <= 23) fillPowerPicker(kFmPower, applyFmPowerRule(common), common.fmPowerLevel);
        });
    });
}

// The busy-lockout list follows the decode tone; its selection is kept, and
// when the selected entry goes the list shows none while the field keeps its value.
void FrmOptFeatures::showBusyLockoutTexts(const std::vector<int>& textIds) {
    // The selection is read before the surplus items are removed. For example, with three items,
    // the third selected, and two texts, items 0 and 1 are renamed, item 2 is removed, and since 2
    // ≥ 2 the combo shows nothing.
    QComboBox* busy = combos_.at(kBusyLockout);
    const int count = static_cast<int>(textIds.size());
    for (int i = 0; i < count; ++i) {
        if (i < busy->count()) busy->setItemText(i, editing_.text(textIds[i]));
        else busy->addItem(editing_.text(textIds[i]));
    }
    const int selected = busy->currentIndex();
    while (busy->count() > count) busy->removeItem(busy->count() - 1);
    if (selected >= count) busy->setCurrentIndex(-1);
}

}  // namespace tovel
