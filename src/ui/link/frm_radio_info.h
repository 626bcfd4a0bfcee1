#pragma once
// FrmRadioInfo: the child window that shows the radio's service and sales
// data (the radio-information record) after a read of the radio's
// information block, its texts read in the text code page. The boxes can be
// typed into, but nothing is stored.
#include <QWidget>

#include <array>

#include "base/text_code_page.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tovel {

class LanguageTable;
struct RadioInfoRecord;

class FrmRadioInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRepairReasonLength = 96;

    FrmRadioInfo(const LanguageTable& texts, const RadioInfoRecord& record, TextCodePage codePage,
                 QWidget* parent = nullptr);

    // Copies the record into the controls.
    void ShowByData();
    // Shows the record again with its texts read in another code page.
    void showInCodePage(TextCodePage codePage);

private:
    void buildControls();
    QLineEdit* addLine(QGridLayout* grid, int row, QLabel* label, int index, int maxLength);
    QLabel* newLabel(const QString& name, int textId);
    void keepRepairReasonShort();

    const LanguageTable& texts_;
    const RadioInfoRecord& record_;
    TextCodePage codePage_;
    std::array<QComboBox*, 2> combos_{};  // Combo1(0) model, Combo1(1) band
    std::array<QLineEdit*, 12> lines_{};  // Text1(0..11) but Text1(4)
    QPlainTextEdit* repairReason_ = nullptr;  // Text1(4), several lines
};

}  // namespace tovel
