#pragma once
// FrmSetComm: the port dialog, modal, opened from the main window. Sixteen
// choices COM1..COM16, enabled when the port is present, each with its device
// path and description beside it; the list is read again every second. OK
// stores the checked port as the COM port number and in "comPort"; the port
// is not opened.
#include <QDialog>

#include <array>

class QLabel;
class QRadioButton;
class QTimer;

namespace tovel {

class LanguageTable;
class PortTable;
struct Settings;

class FrmSetComm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kChoices = 16;
    static constexpr int kRefreshMs = 1000;

    FrmSetComm(Settings& settings, const LanguageTable& texts, const PortTable& ports, QWidget* parent = nullptr);

    // ReCommTimer: enable the choices of the ports present, keeping the check
    // (a port that went away stays checked and disabled; OK still takes it).
    void refreshPorts();

    void done(int result) override;

private:
    void onOk();

    Settings& settings_;
    const PortTable& ports_;
    std::array<QRadioButton*, kChoices> options_{};  // Option1(0..15): port index + 1
    std::array<QLabel*, kChoices> devices_{};        // the device beside each choice
    QTimer* refreshTimer_ = nullptr;                 // ReCommTimer
    QString noDeviceTip_;                            // on a greyed choice: why it is greyed
};

}  // namespace tovel
