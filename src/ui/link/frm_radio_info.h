#pragma once
// FrmRadioInfo: the child window that shows the radio's service and sales
// data (the radio-information record) after a read of the radio's
// information block. The boxes can be typed into, but nothing is stored.
#include <QWidget>

namespace tovel {

class LanguageTable;
struct RadioInfoRecord;

class FrmRadioInfo : public QWidget {
    Q_OBJECT
public:
    FrmRadioInfo(const LanguageTable& texts, const RadioInfoRecord& record, QWidget* parent = nullptr);

    // Copies the record into the controls.
    void ShowByData();

private:
    const LanguageTable& texts_;
    const RadioInfoRecord& record_;
};

}  // namespace tovel
