/*
 * Implements the channel editor, which shows and stores every setting of the channel at one group
 * and position. The position comes from the shared edit state when the grid drives the editor, and
 * from this window's own pickers when the user picks. Each control stores its field through the
 * store at once. WandToSave is off while controls are filled, so a redisplay never writes back.
 * While the window is open it registers itself and two callbacks with the store's views, and
 * closing the window removes them.
 */
#include "channels/frm_ch_info_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "base/fixed_texts.h"
#include "base/text_ids.h"
#include "document/channel_table.h"
#include "channels/channel_fields.h"
#include "channels/channel_rules.h"
#include "channels/frm_comm_ch_info.h"
#include "freq/frequency.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Field id of check box Check1(i) and of picker Combo2(i).
int checkFieldId(int index) { return index == 0 ? field::kScanSkip : index + 30; }
// Picker index 0 maps to the receive tone, 1 to the transmit tone and 6 to busy lockout; any other
// index maps to index + 12, so picker 13 edits field 25. Check boxes map the same way with + 30,
// except box 0, which is scan skip.
int pickerFieldId(int index) {
    if (index == 0) return field::kRxTone;
    if (index == 1) return field::kTxTone;
    if (index == 6) return field::kBusyLockout;
    return index + 12;
}

}  // namespace

FrmCHInfoEdit::FrmCHInfoEdit(ChannelEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters here. The texts fill the pickers before any channel is shown, and the
    // registrations come before the first SetGridEditData(true), so the grid and the store can
    // already reach this window while it shows the grid's row.
    guarded(editing_.messages, fixed_text::kEditorFormLoad, [this] {
        buildControls();
        help_->hide();
        WandToSave = true;
        ChangShowByLanguage();
        placeFactoryRows();
        auto& views = editing_.store.views();
        registrations_.push_back(editing_.editor.set(this));
        registrations_.push_back(
            views.setGridEditData.set([this](bool isGridChange) { SetGridEditData(isGridChange); }));
        registrations_.push_back(views.showRB.set([this] { ShowRB(); }));
        SetGridEditData(true);
    });
}

FrmCHInfoEdit::~FrmCHInfoEdit() {
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    // The frequency is committed only while this window is still the registered editor, and only
    // if text was typed.
    if (editing_.editor.get() == this) storeFrequency(true);  // a typed value is not lost by closing
    QWidget::closeEvent(event);
    // A closed window is no longer the open one, even before it is deleted.
    if (event->isAccepted()) registrations_.clear();
}

// An empty group picker reports -1, which is read as group 0.
int FrmCHInfoEdit::selectedGroup() const { return std::max(0, group_->currentIndex()); }
// Picker index 0 is position 1.
int FrmCHInfoEdit::selectedPosition() const { return position_->currentIndex() + 1; }

ChannelRecord* FrmCHInfoEdit::selectedChannel() {
    Document& doc = editing_.session.working;
    // The channel number is the group's base plus the position; a position that holds no channel
    // yields null.
    const auto slot = FindChannel(doc, GroupBase(selectedGroup()) + selectedPosition());
    return slot ? &doc.slots[*slot] : nullptr;
}

void FrmCHInfoEdit::ChangShowCHs(int group) {
    position_->clear();
    for (int k = 1; k <= GroupSize(group); ++k) position_->addItem(QString::number(k));
}

// With WandToSave off, filling and selecting the controls stores nothing. The flag is set again
// after guarded returns, so an error shown inside does not leave storing switched off.
void FrmCHInfoEdit::SetGridEditData(bool isGridChange) {
    guarded(editing_.messages, fixed_text::kEditorSetGridEditData, [&] {
        WandToSave = false;
        if (isGridChange) {
            group_->setCurrentIndex(editing_.editGroup);
            ChangShowCHs(editing_.editGroup);
            SelectComboByText(position_, QString::number(editing_.currentRow));
        } else {
            // A group picked here becomes the edit state and switches the grid to it; the position
            // list is rebuilt for the new group's size.
            if (selectedGroup() != editing_.editGroup) {
                editing_.editGroup = selectedGroup();
                if (FrmCommChInfo* grid = editing_.grid.get()) grid->ChangeGroup();
                ChangShowCHs(editing_.editGroup);
            }
            // Refilling the position list leaves it with no selection, so position 1 is taken.
            if (position_->currentIndex() < 0) position_->setCurrentIndex(0);
            editing_.currentRow = selectedPosition();
            if (FrmCommChInfo* grid = editing_.grid.get()) grid->followEditRow();
        }
        // Groups of the fixed plans hide the repeater row; its space is kept.
        const bool fixedPlan = fixedPlanGroup(selectedGroup());
        for (QWidget* w : repeaterRow_) w->setVisible(!fixedPlan);
        if (selectedChannel()) showChannel();
        else showNoChannel();
    });
    WandToSave = true;
}

// A position without a channel takes only a receive frequency.
void FrmCHInfoEdit::showNoChannel() {
    rx_->setText(QString());
    rx_->setEnabled(true);
    rx_->setToolTip(QString());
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
    // This is only called when selectedChannel() found a channel.
    ChannelRecord& ch = *selectedChannel();
    const QString rx = qs(shownText(editing_.messages, StoreToFreText(ch.rxFrequency.trimmed(), editing_.session.band)));
    rx_->setText(rx);
    // A fixed-plan channel that has a receive frequency cannot have it edited; a fixed-plan
    // channel with an empty frequency can still be given one.
    const bool fixedReceive = ch.channelNumber <= kLastFixedPlanChannel && !rx.isEmpty();
    rx_->setEnabled(!fixedReceive);
    rx_->setToolTip(fixedReceive ? editing_.text(text_id::kFixedReceiveTip) : QString());
    for (auto& [i, picker] : pickers_) picker->setEnabled(true);
    for (auto& [i, box] : checks_) {
        box->setEnabled(true);
        SetCheckFromValue(box, fieldValue(ch, checkFieldId(i)));
    }
    // The VFO channel shows scan skip as checked and locked. Nothing is stored here, because
    // WandToSave is off during a redisplay.
    if (ch.channelNumber == kVfoChannel) {
        checks_.at(0)->setChecked(true);
        checks_.at(0)->setEnabled(false);
    }
    // These five pickers show the stored value as a plain index. Pickers 6, 14 and 15 are filled
    // from the rules below, and picker 11 is filled by ShowRB.
    for (int i : {0, 1, 18, 13, 17}) SelectComboByIndex(pickers_.at(i), fieldValue(ch, pickerFieldId(i)));
    // The modulation picker is usable only while AM/FM lock is 0, and the repeater picker only
    // while repeater is enabled.
    pickers_.at(13)->setEnabled(ch.amFmLock == 0);
    pickers_.at(17)->setEnabled(ch.repeaterEnable != 0);

    const EditorChoices choices = applyEditorRules(ch);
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
    // For example, offered {0, 2} adds two entries carrying data 0 and 2. A stored 2 then selects
    // the second entry, while a stored 1 matches no entry and leaves the picker with no selection.
    for (int level : offered) picker->addItem(fullList->itemText(level), level);
    // The hidden full list follows the stored value; a value outside its range clears its
    // selection.
    fullList->setCurrentIndex(stored >= 0 && stored < fullList->count() ? stored : -1);
    picker->setCurrentIndex(picker->findData(stored));
}

void FrmCHInfoEdit::ShowRB() {
    QComboBox* picker = pickers_.at(11);
    ChannelRecord* ch = selectedChannel();
    // A hidden or disabled roger-beep picker, or a position without a channel, keeps the picker as
    // it is.
    if (!picker->isEnabled() || !ch) return;
    SelectComboByIndex(beepList_, ch->rogerBeepEntry);
    // The flag is restored rather than set to true, so a call made during SetGridEditData leaves
    // storing off until that call ends.
    const bool wand = WandToSave;
    WandToSave = false;
    picker->clear();
    for (int entry : rogerBeepChoices(editing_.record())) picker->addItem(beepList_->itemText(entry), entry);
    // The choice is matched by the full list's text; a stored entry that is not among the usable
    // ones leaves nothing selected.
    SelectComboByText(picker, beepList_->currentText());
    WandToSave = wand;
}

void FrmCHInfoEdit::onCheckClicked(int index, bool checked) {
    // Clicks made during a redisplay are ignored.
    if (!WandToSave) return;
    guarded(editing_.messages, fixed_text::kEditorCheck1Click, [&] {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), checkFieldId(index), checked ? "1" : "0");
    });
}

void FrmCHInfoEdit::onPickerActivated(int index) {
    QComboBox* picker = pickers_.at(index);
    // Nothing is stored for an empty picker or an entry with blank text.
    if (!WandToSave || picker->currentIndex() < 0 || picker->currentText().trimmed().isEmpty()) return;
    // Most pickers store their index. The level and beep pickers store the full-list position
    // their entry carries, so choosing the second entry of an FM picker that offers {0, 2} stores
    // "2".
    int value = picker->currentIndex();
    QComboBox* fullList = index == 6 ? busyList_ : index == 11 ? beepList_ : index == 14 ? amList_
                                                                           : index == 15 ? fmList_ : nullptr;
    if (fullList) {
        value = picker->currentData().toInt();
        fullList->setCurrentIndex(value);
    }
    guarded(editing_.messages, fixed_text::kEditorCombo2Click, [&] {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), pickerFieldId(index), std::to_string(value));
    });
}

void FrmCHInfoEdit::storeFrequency(bool onlyWhenTyped) {
    // storing_ stops a nested call, for example through editingFinished while SetGridEditData
    // redisplays. With onlyWhenTyped, text that was not modified is not stored again.
    if (storing_ || (onlyWhenTyped && !rx_->isModified())) return;
    storing_ = true;
    // The flag is cleared first, so the editingFinished that follows an Enter finds nothing to
    // store.
    rx_->setModified(false);
    guarded(editing_.messages, fixed_text::kEditorText1LostFocus, [&] {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), field::kRxFrequency,
                                       toStd(formatTypedFrequency(rx_->text())));
        // The redisplay shows the value as the store kept it, and moves the grid to this row.
        SetGridEditData(false);
    });
    storing_ = false;
}

void FrmCHInfoEdit::restoreFrequency() {
    const ChannelRecord* ch = selectedChannel();
    rx_->setText(ch ? qs(shownText(editing_.messages, StoreToFreText(ch->rxFrequency.trimmed(), editing_.session.band)))
                    : QString());
    // A restored field counts as untouched, so leaving it afterwards stores nothing.
    rx_->setModified(false);
}

void FrmCHInfoEdit::mousePressEvent(QMouseEvent* event) {
    // A click on the window's background while the frequency field has the
    // focus acts as Enter there.
    if (rx_->hasFocus()) {
        // A click stores the field even when unmodified, the same as Enter does.
        storeFrequency(false);
        focusNextChild();
    }
    QWidget::mousePressEvent(event);
}

// Other windows call this before they read the document, so a frequency typed here is included.
void FrmCHInfoEdit::commitPendingEdit() { storeFrequency(true); }

}  // namespace tovel
