// The port part inside the program: the first run's Initial Setup reaching a
// radio on a pseudo-terminal through the real serial port, Cancel ending
// start-up, and the main window's port command opening the port dialog.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSocketNotifier>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "base/ini.h"
#include "link/connect_port_windows.h"
#include "link/link_frames.h"
#include "link/port_table.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// A radio without echo on the far side of a pseudo-terminal: it answers every
// "PROGRAM" with "ZN" 0x06.
class PtyRadio {
public:
    // Opens the master side of a pseudo-terminal, non-blocking and without making it a controlling
    // terminal. If opening, granting or unlocking fails, the constructor returns early and device_
    // stays empty, which the first test checks with ASSERT_FALSE before it relies on the radio.
    PtyRadio() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        // ptsname returns the path of the slave side, which the setup later maps to COM7 so the
        // program opens it as its serial port; assigning it to a std::string keeps a copy of
        // ptsname's buffer.
        device_ = ::ptsname(master_);
        // The notifier calls onRead from the Qt event loop whenever the master has bytes to read,
        // so the radio only answers while something runs that loop.
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { onRead(); });
    }
    // The notifier is destroyed before the descriptor is closed, so it never watches a descriptor
    // that is already closed.
    ~PtyRadio() {
        notifier_.reset();
        if (master_ >= 0) ::close(master_);
    }
    const std::string& device() const { return device_; }
    // Counts the handshake frames recognised so far; the first test expects exactly 2.
    int handshakes = 0;

private:
    void onRead() {
        uint8_t buffer[64];
        // The read is non-blocking and may return only part of a frame; the bytes are kept in
        // heard_ so a later read can complete the frame.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        heard_.insert(heard_.end(), buffer, buffer + n);
        const link::Bytes frame = link::handshakeFrame();
        // Compares only the tail of everything heard with the handshake frame, so a frame split
        // over several reads, or preceded by stray bytes, still counts: with 3 stray bytes and
        // then the frame, the last frame.size() bytes match.
        if (heard_.size() >= frame.size() && std::equal(frame.begin(), frame.end(), heard_.end() - frame.size())) {
            ++handshakes;
            // Clearing after each match keeps the bytes of one frame from being counted again in
            // the next comparison.
            heard_.clear();
            // The reply is written only when a full frame was matched; a frame that never arrives
            // in full gets no answer.
            const uint8_t reply[] = {'Z', 'N', 0x06};
            (void)!::write(master_, reply, sizeof reply);
        }
    }
    int master_ = -1;
    std::string device_;
    std::unique_ptr<QSocketNotifier> notifier_;
    link::Bytes heard_;
};

// Tests write their setup and port mappings first and only then call connectWindows, which builds
// the program and attaches the port windows to it.
class PortPartInProgram : public UiWorld {
protected:
    void connectWindows() {
        makeProgram();
        connectPortWindows(*program);
    }
};

TEST_F(PortPartInProgram, TheFirstRunReachesARadioOnTheMappedPortAndStartUpGoesOn) {
    PtyRadio radio;
    ASSERT_FALSE(radio.device().empty());
    writeSetup({{"IsFirstRun", "1"}, {"comPort", "7"}});
    // Maps COM7 in the ports section to the pseudo-terminal's path, so the program's port 7
    // reaches PtyRadio.
    ASSERT_TRUE(writeProfileString(mySetup(), kPortsSection, "COM7", radio.device()));
    connectWindows();
    QString opened, entry;
    // Records which dialog opened and which port its combo shows, then presses Command1 to go on
    // with start-up.
    whenModalOpens([&](QWidget* dialog) {
        opened = dialog->objectName();
        entry = dialog->findChild<QComboBox*>("Combo1")->currentText();
        dialog->findChild<QAbstractButton*>("Command1")->click();
    });
    EXPECT_TRUE(program->start());
    EXPECT_EQ(opened, "LoadFrmLink");
    EXPECT_EQ(entry, "COM7");
    EXPECT_EQ(radio.handshakes, 2) << "the first handshake expects an echo this radio does not send";
    // After the second handshake succeeds without an echo, the program keeps noEcho set, leaves
    // the first run, writes IsFirstRun as "0" and keeps comPort at "7".
    EXPECT_TRUE(program->settings().noEcho);
    EXPECT_FALSE(program->settings().firstRun);
    EXPECT_EQ(setupValue("IsFirstRun"), "0");
    EXPECT_EQ(setupValue("comPort"), "7");
}

TEST_F(PortPartInProgram, CancellingTheInitialSetupEndsStartUpAndTheFirstRunStays) {
    writeSetup({{"IsFirstRun", "1"}, {"comPort", "2"}});
    connectWindows();
    QString opened;
    whenModalOpens([&](QWidget* dialog) {
        opened = dialog->objectName();
        // Command2 ends the Initial Setup; start() then returns false and IsFirstRun stays "1" in
        // the setup file.
        dialog->findChild<QAbstractButton*>("Command2")->click();
    });
    EXPECT_FALSE(program->start());
    EXPECT_EQ(opened, "LoadFrmLink");
    EXPECT_EQ(setupValue("IsFirstRun"), "1");
}

TEST_F(PortPartInProgram, TheMenuEntryAndTheToolbarButtonOpenThePortDialog) {
    connectWindows();
    startMain();
    // The menu entry and the toolbar button are both found as actions by name; each must open
    // FrmSetComm, and Cancel closes the dialog so the next pass can trigger it again.
    for (const char* name : {"mnuComm", "CommSet"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(findAction(name)->isEnabled());
        QString opened;
        whenModalOpens([&](QWidget* dialog) {
            opened = dialog->objectName();
            dialog->findChild<QAbstractButton*>("CommandCancel")->click();
        });
        findAction(name)->trigger();
        EXPECT_EQ(opened, "FrmSetComm");
    }
}

TEST_F(PortPartInProgram, ThePortChosenIsStoredAndShownInTheStatusBar) {
    ASSERT_TRUE(writeProfileString(mySetup(), kPortsSection, "COM5", "/dev/null"));  // a device that is there
    connectWindows();
    startMain();
    // Panel 3 of the status bar first shows the text for the port of the default setup.
    ASSERT_EQ(panelText(3), "E120083");
    whenModalOpens([&](QWidget* dialog) {
        // Option1_4 is chosen and confirmed with OK; the test expects port 5 afterwards in the
        // settings, in the setup file and in panel 3.
        dialog->findChild<QAbstractButton*>("Option1_4")->click();
        dialog->findChild<QAbstractButton*>("CommandOK")->click();
    });
    findAction("mnuComm")->trigger();
    EXPECT_EQ(program->settings().comPort, 5);
    EXPECT_EQ(setupValue("comPort"), "5");
    EXPECT_EQ(panelText(3), "E120085");
}

}  // namespace
}  // namespace tovel::testing
