#pragma once
// FrmSetLanguage: the language dialog, modal. OK changes the UI language and
// writes "CurrentLanguage"; the main window re-captions itself when it is
// activated again.
#include <QDialog>

class QComboBox;

namespace tovel {

class Program;

class FrmSetLanguage : public QDialog {
    Q_OBJECT
public:
    FrmSetLanguage(Program& program, QWidget* parent = nullptr);

private:
    void onOk();

    Program& program_;
    QComboBox* combo_ = nullptr;  // Combo1
};

}  // namespace tovel
