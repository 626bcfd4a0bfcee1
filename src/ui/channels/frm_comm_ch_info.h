#pragma once
// frmCommChInfo, the channel grid: the channels of one group as a table, one
// row per position, edited in place by a text field or a picker laid over the
// current cell. Above the table: the group picker, the group's name, whether
// the group is in use, and its two emergency channels with their modulation.
// Every change goes through the channel store when the user leaves a cell or
// picks an entry. Rows are numbered from 1 as positions in the group; the
// header is not a row.
#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "channels/channel_editing.h"
#include "window_names.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tovel {

class FrmCommChInfo : public QWidget, public PendingEdit, public DocumentView {
public:
    explicit FrmCommChInfo(ChannelEditing& editing, QWidget* parent = nullptr);
    ~FrmCommChInfo() override;

    // Rows of every channel of the shown group rewritten, empty rows cleared.
    void reShowAllGrid();
    // The row of channel number n rewritten, or cleared when it no longer exists.
    void reShowGrid(int channelNumber);
    // Commits the edit in progress (before the document is saved or sent).
    void SetSaveEditData();
    // Hides the in-place editors.
    void SetEditDisable();
    // Shows the group being edited (the channel editor switched it).
    void ChangeGroup();
    // Refills the emergency pickers of the shown group.
    void ReshowByCh();
    // The edit row follows the position the channel editor shows.
    void followEditRow();

    // True when the current row has a receive frequency; otherwise the cursor
    // goes to column 1 of that row.
    bool FlexConcludeRx();
    void EnterGridEdit();
    void GridNextLine();
    void GridNextCol();

    void commitPendingEdit() override;
    // The shown group's settings and rows as the document now holds them.
    void showDocument() override;

    // Rows of the shown group (frm_comm_ch_info_rows.cpp). The selected
    // positions, ascending; the current row when no row is selected.
    std::vector<int> selectedPositions() const;
    // The selected rows to the clipboard as channel CSV.
    void copyRows();
    void cutRows();
    // The clipboard's channel rows into the selected positions, from the first on.
    void pasteRows();
    void deleteRows();

    int shownGroup() const { return shownGroup_; }
    // 6800 x 6400 twips, or more when the texts need it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building (frm_comm_ch_info.cpp)
    void buildControls();
    void InitShowGrid();
    void ChangShowByLanguage();
    void updateCaption();
    void showGroup(int group);
    void showGroupSettings(int group);
    void SetShowEditData();
    void writeRow(int row, const ChannelRecord* channel);
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    // The typed group name made unique and stored, once the field is left.
    void commitGroupName();
    void restoreGroupName();
    void onValidClicked(bool checked);
    void onEmergencyPicked(int which, int index);

    // The cells and their editors (frm_comm_ch_info_cells.cpp)
    void enterCell();
    void onCellClicked();
    void onCellDoubleClicked(int col);
    void onScroll(int topRow);
    QWidget* editorOfColumn(int col) const;
    QComboBox* pickerOfColumn(int col) const;
    void placeEditor(int row, int col, bool takeFocus);
    void hideEditors();
    bool editorVisible() const;
    void refreshEditorText();
    void commitCell(bool onlyWhenTyped);
    void commitPicker(int col);
    // Escape: the editor gets back the cell's value and the cursor rests on the cell.
    void cancelCell();
    // The receive cell of an existing channel of the fixed plans: never edited.
    bool receiveLocked(int row) const;
    void markReceiveCell(int row, bool locked);
    void restOnLockedCell(int row);
    bool onTextKey(QKeyEvent* key);
    bool onPickerKey(QComboBox* picker, QKeyEvent* key);
    bool onTableKey(QKeyEvent* key);
    void onEditorButton();
    int currentRow() const;
    int currentCol() const;
    void moveCurrentCell(int row, int col);
    int firstVisibleRow() const;
    // Several rows selected: no cell is edited in place.
    void onSelectionChanged();
    void showRowMenu(const QPoint& at);

    ChannelEditing& editing_;

    QComboBox* groupPicker_ = nullptr;  // Combo7
    QLineEdit* groupName_ = nullptr;    // Text3
    QCheckBox* groupValid_ = nullptr;   // Check1
    std::array<QComboBox*, 4> emergency_{};  // Combo8(0..3)
    QLabel* groupLabel_ = nullptr;      // Label1
    QLabel* nameLabel_ = nullptr;       // Label2
    std::array<QLabel*, 4> emergencyLabels_{};  // Label3(0..3)
    QPushButton* openEditor_ = nullptr;  // CommandCHInfoEdit
    QPushButton* close_ = nullptr;       // CommandClose
    QPushButton* help_ = nullptr;        // CommandHelp
    QTableWidget* table_ = nullptr;      // MSFlexGrid1
    QLineEdit* text1_ = nullptr;         // Text1: frequencies
    QLineEdit* text2_ = nullptr;         // Text2: channel name
    std::array<QComboBox*, 5> pickers_{};  // Combo1(0)..Combo5(0)
    QTimer* scrollTimer_ = nullptr;      // ScrollTimer

    int shownGroup_ = -1;
    int editRow_ = 1;  // the cell the visible editor lies over
    int editCol_ = 1;
    int topRow_ = 1;
    bool refreshing_ = false;
    bool ready_ = false;
    bool skipNextEntry_ = false;
    bool forcedMove_ = false;
    bool firstActivation_ = true;
    bool committing_ = false;
    bool userScroll_ = false;  // the user moved the scroll bar or turned the wheel
    QElapsedTimer lastDoubleClick_;
    // While open: the edit state and the store reach this window.
    std::vector<Registration> registrations_;
};

}  // namespace tovel
