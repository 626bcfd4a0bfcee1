#pragma once
// The desktop program's radio operations: read and write the radio's memory,
// read its information block, the password for the next transfers, and the
// memory backups every read and write keeps. One link for the whole run, on
// the port the user chose, with the program's echo setting.
//
//   Read   the grid commits its edit; 9004; the progress window; when it ends,
//          the backup is kept, every document window closes and, 500 ms later
//          (ReadOKTimer), the radio's memory becomes the document "new.dat"
//          with the grid open; 9009.
//   Write  every editor commits; 100 ms later (WaitSaveDataTimer) 9005; the
//          document is encoded; the progress window (and the read-back when
//          "Verify after writing" is on); the backup; 9010.
//   Info   no question, no progress window; the information window on success.
//
// A failure is told while the progress window is still up, then it closes.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

#include "base/registration.h"
#include "link/desktop_link_decisions.h"
#include "link/frm_progress.h"
#include "link/link_session.h"
#include "qt_serial_port.h"
#include "qt_timer.h"

namespace tovel {

class Program;
class frmMain;

class RadioTransfers : public QObject {
    Q_OBJECT
public:
    static constexpr int kWriteDelayMs = 100;  // WaitSaveDataTimer
    static constexpr int kReadDoneMs = 500;    // ReadOKTimer

    explicit RadioTransfers(Program& program);
    ~RadioTransfers() override;

    void readMemory(frmMain& main);
    void writeMemory(frmMain& main);
    void readRadioInfo(frmMain& main);
    // Program > Password: the password for the next transfers.
    void askPassword(frmMain& main);
    // File > Open backup: the backups, newest first; the chosen one becomes the document.
    void openBackup(frmMain& main);

    // An operation runs, or one has ended and its document is not yet in place.
    bool busy() const;
    LinkSession& link() { return *link_; }
    // The progress window of the transfer under way, or null.
    FrmProgress* progressWindow() const { return progress_; }

    // At exit: a running operation ends and the port closes.
    void closeAtExit();

private:
    LinkRequest request() const;
    void showProgressWindow(LinkOperation operation);
    void onFinished(const LinkOutcome& outcome);
    void keepBackup(LinkOperation operation);
    void takeReadImage();

    Program& program_;
    QtSerialPort port_;
    QtTimer replyTimer_;
    DesktopLinkDecisions decisions_;
    std::unique_ptr<LinkSession> link_;
    QTimer writeDelay_;  // WaitSaveDataTimer
    QTimer readDone_;    // ReadOKTimer
    QPointer<frmMain> main_;
    QPointer<FrmProgress> progress_;
    LinkOutcome readOutcome_;
    bool exiting_ = false;  // of the read whose image ReadOKTimer takes
    std::vector<Registration> hooks_;
};

// Registers the commands Read, Write, Password, radio information and Open
// backup, and the exit step that closes the port.
void connectRadioTransfers(Program& program);

}  // namespace tovel
