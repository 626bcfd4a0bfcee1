#include "channels/frm_ch_info_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>

#include "base/fixed_texts.h"
#include "document/channel_table.h"
#include "channels/channel_rules.h"
#include "channels/frm_comm_ch_info.h"
#include "freq/frequency.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Field id of check box Check1(i) and of picker Combo2(i).
int CheckFieldId(int index) { return index == 0 ? 7 : index + 30; }
int PickerFieldId(int index) {
    if (index == 0) return 4;
    if (index == 1) return 5;
    if (index == 6) return 11;
    return index + 12;
}

// The field a check box shows; null for the boxes that store nothing.
int16_t ChannelRecord::*CheckField(int index) {
    switch (index) {
        case 0: return &ChannelRecord::scanSkip;
        case 9: return &ChannelRecord::nbAnl;
        case 12: return &ChannelRecord::amFmLock;
        case 17: return &ChannelRecord::amPower4wAllowed;
        case 18: return &ChannelRecord::amPower15wAllowed;
        case 19: return &ChannelRecord::fmPower4wAllowed;
        case 20: return &ChannelRecord::fmPower15wAllowed;
        case 21: return &ChannelRecord::fmPower55wAllowed;
        case 22: return &ChannelRecord::repeaterEnable;
        case 23: return &ChannelRecord::rogerBeepLock;
        default: return nullptr;
    }
}

}  // namespace

FrmCHInfoEdit::FrmCHInfoEdit(ChannelEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    try {
        buildControls();
        help_->hide();
        WandToSave = true;
        ChangShowByLanguage();
        placeFactoryRows();
        editing_.editor = this;
        auto& views = editing_.store.views();
        views.setGridEditData = [this](bool isGridChange) { SetGridEditData(isGridChange); };
        views.showRB = [this] { ShowRB(); };
        SetGridEditData(true);
    } catch (const std::exception&) {
        reportFailure(fixed_text::kEditorFormLoad);
    }
}

FrmCHInfoEdit::~FrmCHInfoEdit() {
    Unload();
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    if (editing_.editor == this) storeFrequency(true);  // a typed value is not lost by closing
    QWidget::closeEvent(event);
    if (event->isAccepted()) Unload();
}

void FrmCHInfoEdit::Unload() {
    // A window closed while a new one opens (New, Open) must not cut the new one off.
    if (editing_.editor != this) return;
    editing_.editor = nullptr;
    auto& views = editing_.store.views();
    views.setGridEditData = nullptr;
    views.showRB = nullptr;
}

int FrmCHInfoEdit::selectedGroup() const { return std::max(0, group_->currentIndex()); }
int FrmCHInfoEdit::selectedPosition() const { return position_->currentIndex() + 1; }

ChannelRecord* FrmCHInfoEdit::selectedChannel() {
    Document& doc = editing_.session.working;
    const auto slot = FindChannel(doc, GroupBase(selectedGroup()) + selectedPosition());
    return slot ? &doc.slots[*slot] : nullptr;
}

void FrmCHInfoEdit::ChangShowCHs(int group) {
    position_->clear();
    for (int k = 1; k <= GroupSize(group); ++k) position_->addItem(QString::number(k));
}

void FrmCHInfoEdit::SetGridEditData(bool isGridChange) {
    try {
        WandToSave = false;
        if (isGridChange) {
            group_->setCurrentIndex(editing_.editGroup);
            ChangShowCHs(editing_.editGroup);
            SelectComboByText(position_, QString::number(editing_.currentRow));
        } else {
            if (selectedGroup() != editing_.editGroup) {
                editing_.editGroup = selectedGroup();
                if (editing_.grid) editing_.grid->ChangeGroup();
                ChangShowCHs(editing_.editGroup);
            }
            if (position_->currentIndex() < 0) position_->setCurrentIndex(0);
            editing_.currentRow = selectedPosition();
            if (editing_.grid) editing_.grid->FollowEditRow();
        }
        const bool fixedPlan = FixedPlanGroup(selectedGroup());
        for (QWidget* w : repeaterRow_) w->setVisible(!fixedPlan);
        if (selectedChannel()) showChannel();
        else showNoChannel();
        WandToSave = true;
    } catch (const std::exception&) {
        WandToSave = true;
        reportFailure(fixed_text::kEditorSetGridEditData);
    }
}

// A position without a channel takes only a receive frequency.
void FrmCHInfoEdit::showNoChannel() {
    rx_->setText(QString());
    rx_->setEnabled(true);
    for (auto& [i, picker] : pickers_) {
        picker->setCurrentIndex(-1);
        picker->setEnabled(false);
    }
    for (auto& [i, box] : checks_) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void FrmCHInfoEdit::showChannel() {
    ChannelRecord& ch = *selectedChannel();
    const QString rx = Qs(ShownText(editing_.messages, StoreToFreText(ch.rxFrequency.trimmed(), editing_.session.band)));
    rx_->setText(rx);
    rx_->setEnabled(!(ch.channelNumber <= kLastFixedPlanChannel && !rx.isEmpty()));
    for (auto& [i, picker] : pickers_) picker->setEnabled(true);
    for (auto& [i, box] : checks_) {
        box->setEnabled(true);
        const auto member = CheckField(i);
        SetCheckFromValue(box, member ? ch.*member : 0);
    }
    if (ch.channelNumber == kVfoChannel) {
        checks_.at(0)->setChecked(true);
        checks_.at(0)->setEnabled(false);
    }
    SelectComboByIndex(pickers_.at(0), ch.rxTone);
    SelectComboByIndex(pickers_.at(1), ch.txTone);
    SelectComboByIndex(pickers_.at(18), ch.tsqMode);
    SelectComboByIndex(pickers_.at(13), ch.modulation);
    pickers_.at(13)->setEnabled(ch.amFmLock == 0);
    SelectComboByIndex(pickers_.at(17), ch.repeaterOffset);
    pickers_.at(17)->setEnabled(ch.repeaterEnable != 0);

    const EditorChoices choices = ApplyEditorRules(ch);
    fillLevelPicker(pickers_.at(6), busyList_, choices.busyLockout, ch.busyLockout);
    fillLevelPicker(pickers_.at(14), amList_, choices.amPower, ch.amPowerLevel);
    fillLevelPicker(pickers_.at(15), fmList_, choices.fmPower, ch.fmPowerLevel);
    ShowRB();
}

// A picker offering part of a hidden full list: each entry carries its
// position in the full list, which is what gets stored.
void FrmCHInfoEdit::fillLevelPicker(QComboBox* picker, QComboBox* fullList, const std::vector<int>& offered,
                                    int stored) {
    picker->clear();
    for (int level : offered) picker->addItem(fullList->itemText(level), level);
    fullList->setCurrentIndex(stored >= 0 && stored < fullList->count() ? stored : -1);
    picker->setCurrentIndex(picker->findData(stored));
}

void FrmCHInfoEdit::ShowRB() {
    QComboBox* picker = pickers_.at(11);
    ChannelRecord* ch = selectedChannel();
    if (!picker->isEnabled() || !ch) return;
    SelectComboByIndex(beepList_, ch->rogerBeepEntry);
    const bool wand = WandToSave;
    WandToSave = false;
    picker->clear();
    for (int entry : RogerBeepChoices(editing_.record())) picker->addItem(beepList_->itemText(entry), entry);
    SelectComboByText(picker, beepList_->currentText());
    WandToSave = wand;
}

void FrmCHInfoEdit::onCheckClicked(int index, bool checked) {
    if (!WandToSave) return;
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), CheckFieldId(index), checked ? "1" : "0");
    } catch (const std::exception&) {
        reportFailure(fixed_text::kEditorCheck1Click);
    }
}

void FrmCHInfoEdit::onPickerActivated(int index) {
    QComboBox* picker = pickers_.at(index);
    if (!WandToSave || picker->currentIndex() < 0 || picker->currentText().trimmed().isEmpty()) return;
    int value = picker->currentIndex();
    QComboBox* fullList = index == 6 ? busyList_ : index == 11 ? beepList_ : index == 14 ? amList_
                                                                           : index == 15 ? fmList_ : nullptr;
    if (fullList) {
        value = picker->currentData().toInt();
        fullList->setCurrentIndex(value);
    }
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), PickerFieldId(index), std::to_string(value));
    } catch (const std::exception&) {
        reportFailure(fixed_text::kEditorCombo2Click);
    }
}

void FrmCHInfoEdit::storeFrequency(bool onlyWhenTyped) {
    if (storing_ || (onlyWhenTyped && !rx_->isModified())) return;
    storing_ = true;
    rx_->setModified(false);
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), grid_column::kRx,
                                       Std(FormatTypedFrequency(rx_->text())));
        SetGridEditData(false);
    } catch (const std::exception&) {
        reportFailure(fixed_text::kEditorText1LostFocus);
    }
    storing_ = false;
}

void FrmCHInfoEdit::mousePressEvent(QMouseEvent* event) {
    // A click on the window's background while the frequency field has the
    // focus acts as Enter there.
    if (rx_->hasFocus()) {
        storeFrequency(false);
        focusNextChild();
    }
    QWidget::mousePressEvent(event);
}

void FrmCHInfoEdit::commitPendingEdit() { storeFrequency(true); }

void FrmCHInfoEdit::reportFailure(const char* procedure) {
    editing_.messages.showLiteral(procedure, Buttons::Ok, Icon::Critical);
}

}  // namespace tovel
