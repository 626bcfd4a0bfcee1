#pragma once
// FrmCHInfoEdit, the channel editor: every setting of one channel, stored
// field by field through the channel store the moment it changes. It shows
// the channel at the grid's current row of the group being edited; picking
// another group here switches the grid to it. Outside factory mode the rows
// of roger beep, echo and power levels are hidden.
#include <QWidget>

#include <map>
#include <vector>

#include "channels/channel_editing.h"
#include "window_names.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovel {

class FrmCHInfoEdit : public QWidget, public PendingEdit, public DocumentView {
public:
    explicit FrmCHInfoEdit(ChannelEditing& editing, QWidget* parent = nullptr);
    ~FrmCHInfoEdit() override;

    // Shows the selected channel. With isGridChange the group and position
    // come from the grid's edit state; otherwise from this window's pickers,
    // which then become the edit state (and may switch the grid's group).
    void SetGridEditData(bool isGridChange);
    // Fills the position picker with 1..GroupSize(group).
    void ChangShowCHs(int group);
    // Rebuilds the roger-beep picker from the usable entries.
    void ShowRB();

    // While false, clicks on check boxes and pickers store nothing.
    bool WandToSave = true;

    void commitPendingEdit() override;
    // The shown channel as the document now holds it.
    void showDocument() override { SetGridEditData(false); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void ChangShowByLanguage();
    QCheckBox* addCheck(int index, const QString& caption);
    QComboBox* addPicker(int index);
    void showChannel();
    void showNoChannel();
    void fillLevelPicker(QComboBox* picker, QComboBox* fullList, const std::vector<int>& offered, int stored);
    void onCheckClicked(int index, bool checked);
    void onPickerActivated(int index);
    void storeFrequency(bool onlyWhenTyped);
    // The receive field shows the stored frequency again, nothing typed pending.
    void restoreFrequency();
    void placeFactoryRows();
    int selectedGroup() const;
    int selectedPosition() const;
    ChannelRecord* selectedChannel();

    ChannelEditing& editing_;
    QComboBox* group_ = nullptr;     // Combo4
    QComboBox* position_ = nullptr;  // Combo1
    QGroupBox* frame_ = nullptr;     // Frame1
    QLineEdit* rx_ = nullptr;        // Text1
    std::map<int, QCheckBox*> checks_;      // Check1(i)
    std::map<int, QComboBox*> pickers_;     // Combo2(i)
    std::map<int, QLabel*> pickerLabels_;   // Label3(i)
    QComboBox* busyList_ = nullptr;   // Combo3: the full busy-lockout list
    QComboBox* beepList_ = nullptr;   // Combo5: no roger beep, entries 1..8
    QComboBox* amList_ = nullptr;     // Combo6: the AM levels
    QComboBox* fmList_ = nullptr;     // Combo7: the FM levels
    std::vector<QWidget*> factoryRows_;
    std::vector<QWidget*> repeaterRow_;  // hidden in the groups of the fixed plans
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    bool storing_ = false;
    // While open: the edit state and the store reach this window.
    std::vector<Registration> registrations_;
};

}  // namespace tovel
