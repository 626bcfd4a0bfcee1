#pragma once
// FrmModelInfo: the model dialog, modal. A different model or band, once
// confirmed, replaces the document with a new one for that model and band.
#include <QDialog>

class QComboBox;

namespace tovel {

class Program;

class FrmModelInfo : public QDialog {
    Q_OBJECT
public:
    FrmModelInfo(Program& program, QWidget* parent = nullptr);

private:
    void fillBands();
    void onOk();

    Program& program_;
    QComboBox* model_ = nullptr;  // Combo1
    QComboBox* band_ = nullptr;   // Combo2
};

}  // namespace tovel
