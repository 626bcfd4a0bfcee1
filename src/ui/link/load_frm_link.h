#pragma once
// LoadFrmLink: the Initial Setup dialog of the first run, modal, before any
// other window. It lists the ports present (again every second), and on OK
// sends the handshake on the chosen port with its own serial port until the
// radio answers; then the first run is over and the dialog closes. Cancel
// leaves the first run pending, and start-up ends the program.
//
// Its captions are fixed English texts; only the instructions come from the
// language table (9054, 9050..9053).
#include <QDialog>
#include <QStringList>

#include <vector>

#include "link/link_probe.h"
#include "qt_timer.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStandardItemModel;
class QTimer;

namespace tovel {

class LanguageTable;
class Messenger;
class PortTable;
class SerialPort;
struct Settings;

class LoadFrmLink : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;
    static constexpr int kFixedEntries = 255;  // the list when the system's port table is not read

    // port is the dialog's own serial port; settings.comPort follows the list,
    // settings.firstRun is cleared when the radio answers, settings.noEcho is
    // the link's echo setting the handshake finds.
    LoadFrmLink(Settings& settings, const LanguageTable& texts, Messenger& messages, const PortTable& ports,
                SerialPort& port, QWidget* parent = nullptr);
    ~LoadFrmLink() override;

    bool radioAnswered() const { return probe_.answered(); }
    const LinkProbe& probe() const { return probe_; }

    // ReCommTimer: the list rebuilt from the ports present, the entry of the
    // COM port number shown again.
    void refreshPorts();

    void done(int result) override;

private:
    struct Entry {
        QString name;    // "COM3"
        QString device;  // path and description
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> currentEntries() const;
    void fill(const std::vector<Entry>& entries);
    void onEntryChosen(int index);
    void onOk();
    QString triedPort() const;    // "COM3"
    QString triedDevice() const;  // the path the port number leads to

    Settings& settings_;
    const PortTable& ports_;
    QComboBox* combo_ = nullptr;  // Combo1
    QStandardItemModel* model_ = nullptr;
    QLabel* device_ = nullptr;     // the chosen port's device
    QLabel* status_ = nullptr;     // LabelStatus: the port being tried, or why it gave no answer
    QString tryingText_;           // %1 port, %2 device, %3 attempt, %4 attempts
    QString noAnswerText_;         // %1 port, %2 device
    QPlainTextEdit* instructions_ = nullptr;  // Text1
    QTimer* refreshTimer_ = nullptr;          // ReCommTimer
    std::vector<Entry> shown_;
    QtTimer linkWaitTimer_{QStringLiteral("LinkWaitTimer")};
    QtTimer endTimer_{QStringLiteral("EndTimer")};
    LinkProbe probe_;
};

}  // namespace tovel
