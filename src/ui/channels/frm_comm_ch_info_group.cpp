// The group shown by the channel grid and its settings above the table:
// name, valid flag, emergency channels.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "base/text.h"
#include "document/channel_table.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "channels/group_settings.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Position numbers are drawn in blue, and the ">>" editor link in red on light grey.
const QColor kPositionColour(0, 0, 255);
const QColor kEditorLinkColour(255, 0, 0);
const QColor kEditorLinkBack(220, 220, 220);

}  // namespace

void FrmCommChInfo::showGroup(int group) {
    // shownGroup_ still names the group being left, so the typed cell value and group name are
    // stored for that group before anything is switched.
    commitCell(true);  // a value typed for the group being left
    commitGroupName();
    // The rows are rebuilt only when the group changes and no group was shown yet, or the old or
    // the new group is at or above kVfoGroup. Between two groups below kVfoGroup the rows are kept
    // and only their contents are refreshed further down.
    const bool rebuild = shownGroup_ != group && (shownGroup_ < 0 || shownGroup_ >= kVfoGroup || group >= kVfoGroup);
    // While refreshing_ is set, onSelectionChanged ignores the selection changes that resizing the
    // table causes.
    refreshing_ = true;
    if (rebuild) {
        table_->setRowCount(GroupSize(group));
        for (int row = 1; row <= table_->rowCount(); ++row) {
            for (int c = 0; c < grid_column::kCount; ++c) {
                // Existing items are reused, so only rows added by setRowCount get new items.
                if (table_->item(row - 1, c)) continue;
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                // Cells are selectable but not editable in place.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table_->setItem(row - 1, c, item);
            }
            // Rows count from 1 so that the position shown matches the channel position, while
            // table indexes use row - 1.
            QTableWidgetItem* position = table_->item(row - 1, grid_column::kPosition);
            position->setText(QString::number(row));
            position->setForeground(kPositionColour);
            QTableWidgetItem* link = table_->item(row - 1, grid_column::kLast);
            link->setText(QStringLiteral(">>"));
            link->setForeground(kEditorLinkColour);
            link->setBackground(kEditorLinkBack);
        }
    }
    refreshing_ = false;
    // shownGroup_ is set only after the rebuild test has compared it with the new group.
    // ReshowByCh below depends on it.
    shownGroup_ = group;
    setCurrentGroup(editing_.record(), group);
    editing_.editGroup = group;
    updateCaption();
    // Order matters here: the settings above the table come first, then the emergency pickers, the
    // grid and the edit data, which all read the group just stored.
    showGroupSettings(group);
    ReshowByCh();
    reShowAllGrid();
    SetShowEditData();
    // An open editor is told to reshow the new group's data too.
    if (FrmCHInfoEdit* editor = editing_.editor.get()) editor->SetGridEditData(true);
}

void FrmCommChInfo::showDocument() {
    hideEditors();
    // Clearing the modified flag keeps a later commitGroupName from storing the old field text
    // into the reshown document.
    groupName_->setModified(false);
    updateCaption();
    showGroupSettings(shownGroup_);
    ReshowByCh();
    reShowAllGrid();
    SetShowEditData();
}

void FrmCommChInfo::showGroupSettings(int group) {
    const DocumentRecord& record = editing_.record();
    // Only groups below kNamedGroups have a stored name and emergency settings. The others show
    // the fixed label VFO or MEM and hide the emergency controls.
    const bool named = group < kNamedGroups;
    groupValid_->setVisible(group != kMemoryGroup);
    groupValid_->setChecked(isGroupValid(record, group));
    if (named) groupName_->setText(qs(record.groupNames[group].trimmed()));
    else groupName_->setText(group == kVfoGroup ? QStringLiteral("VFO") : QStringLiteral("MEM"));
    groupName_->setEnabled(groupNameEditable(group));
    // Controls 0 and 1 pick emergency channels, and 2 and 3 pick their modes.
    for (int i = 0; i < 4; ++i) {
        emergencyLabels_[i]->setVisible(named);
        emergency_[i]->setVisible(named);
    }
}

void FrmCommChInfo::ChangeGroup() {
    // An editGroup outside 0..kGroupCount-1 leaves the picker as it is.
    if (editing_.editGroup >= 0 && editing_.editGroup < kGroupCount) groupPicker_->setCurrentIndex(editing_.editGroup);
}

void FrmCommChInfo::ReshowByCh() {
    // Before any group has been shown, the document's current group is used.
    const int group = shownGroup_ < 0 ? editing_.currentGroup() : shownGroup_;
    const std::vector<int> positions = ChannelsInGroup(editing_.session.working, group);
    // Both channel pickers are refilled with the group's positions, even for unnamed groups where
    // they are hidden.
    for (int i = 0; i < 2; ++i) {
        emergency_[i]->clear();
        for (int k : positions) emergency_[i]->addItem(QString::number(k));
    }
    // Groups without stored emergency settings keep the pickers with nothing selected.
    if (group < 0 || group >= kNamedGroups) return;
    const OptFeatures& opt = editing_.record().optFeatures;
    for (int i = 0; i < 2; ++i) {
        SelectComboByText(emergency_[i], QString::number(opt.emergencyChannels[group][i]));
        SelectComboByIndex(emergency_[2 + i], opt.emergencyModes[group][i]);
    }
}

void FrmCommChInfo::commitGroupName() {
    // Only a name the user edited is stored. The flag is cleared first, so a second call stores
    // nothing again.
    if (!groupName_->isModified()) return;
    groupName_->setModified(false);
    const int group = shownGroup_;
    if (group < 0 || group >= kNamedGroups) return;
    std::string stored;
    // Storing inside recordChange makes one undo step. The field then shows the form the record
    // keeps, which may differ from the typed text.
    editing_.session.recordChange({}, [&] { stored = storeGroupName(editing_.record(), group, toStd(groupName_->text())); });
    groupName_->setText(qs(stored));
    updateCaption();
    if (editing_.reShowInit) editing_.reShowInit();
}

void FrmCommChInfo::restoreGroupName() {
    const int group = shownGroup_;
    // Unnamed groups keep their fixed label, and only the modified flag is cleared.
    if (group >= 0 && group < kNamedGroups) groupName_->setText(qs(editing_.record().groupNames[group].trimmed()));
    groupName_->setModified(false);
}

void FrmCommChInfo::onValidClicked(bool checked) {
    const int group = shownGroup_;
    // Only groups below kValidFlagGroups have a valid flag.
    if (group < 0 || group >= kValidFlagGroups) return;
    bool stored = false;
    editing_.session.recordChange({}, [&] { stored = setGroupValid(editing_.record(), group, checked); });
    // When setGroupValid refuses the change, nothing was stored and reShowInit is skipped.
    if (!stored) {
        groupValid_->setChecked(true);  // one group always stays in use
        return;
    }
    if (editing_.reShowInit) editing_.reShowInit();
}

void FrmCommChInfo::onEmergencyPicked(int which, int index) {
    const int group = shownGroup_;
    // An index below 0 (no item picked) stores nothing.
    if (group < 0 || group >= kNamedGroups || index < 0) return;
    editing_.session.recordChange({}, [&] {
        // A channel is taken from the picked item's text, read as a number with 0 when unreadable.
        // The mode pickers 2 and 3 store their index as mode 0 or 1.
        if (which < 2) setEmergencyChannel(editing_.record(), group, which,
                                           static_cast<int>(TextToLongOr(toStd(emergency_[which]->itemText(index)), 0)));
        else setEmergencyMode(editing_.record(), group, which - 2, index);
    });
}

}  // namespace tovel
