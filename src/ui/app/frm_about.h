#pragma once
// frmAbout: the about box, modal.
#include <QDialog>

namespace tovel {

class Program;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(Program& program, QWidget* parent = nullptr);
};

}  // namespace tovel
