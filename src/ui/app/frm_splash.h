#pragma once
// frmSplash: the start picture, shown for 2000 ms or until it is clicked;
// then the main window loads and the splash goes.
#include <QWidget>

class QLabel;
class QTimer;

namespace tovel {

class Program;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(Program& program, QWidget* parent = nullptr);

    // "StartE.jpg" for language 1, "StartC.jpg" for 2, empty for any other.
    static QString pictureName(int uiLanguage);

    // Timer1 fired or the picture was clicked: the main window takes over.
    void handOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& program_;
    QLabel* logo_ = nullptr;   // picLogo
    QTimer* timer_ = nullptr;  // Timer1
    bool handedOver_ = false;
};

}  // namespace tovel
