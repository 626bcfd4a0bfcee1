// The Initial Setup dialog: its fixed captions and instructions, the list of
// the ports present (rebuilt while ports come and go) that decides the port,
// and OK reaching the radio through an echoing or a plain cable, a port that
// does not open, a radio that stays silent, and Cancel.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "link/load_frm_link.h"
#include "port_dialogs_fixture.h"
#include "window_helpers.h"

namespace tovel::testing {
namespace {

// Open builds the dialog over the fixture's settings, texts, messenger, port table and radio port.
// Closed treats a hidden dialog as closed.
class InitialSetup : public PortDialogs {
protected:
    LoadFrmLink& Open() {
        dialog = std::make_unique<LoadFrmLink>(settings, *texts, messages, *table, port);
        dialog->show();
        return *dialog;
    }
    QComboBox* portCombo() { return Child<QComboBox>(dialog.get(), "Combo1"); }
    QStringList entriesOf() {
        QStringList out;
        for (int i = 0; i < portCombo()->count(); ++i) out << portCombo()->itemText(i);
        return out;
    }
    void clickButton(const char* name) { QTest::mouseClick(buttonNamed(dialog.get(), QString::fromLatin1(name)), Qt::LeftButton); }
    bool Closed() { return !dialog->isVisible(); }

    std::unique_ptr<LoadFrmLink> dialog;
};

TEST_F(InitialSetup, FixedCaptionsAndTheInstructionsFromTheLanguageTable) {
    Open();
    // These four captions are fixed English text, not ids from the language table.
    EXPECT_EQ(dialog->windowTitle(), "Initial Setup");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "Label1")->text(), "Com Port");
    EXPECT_EQ(buttonNamed(dialog.get(), "Command1")->text(), "&OK");
    EXPECT_EQ(buttonNamed(dialog.get(), "Command2")->text(), "&Cancel");
    // The instructions join the table's setup lines one per line, with a blank line after the
    // first.
    EXPECT_EQ(Child<QPlainTextEdit>(dialog.get(), "Text1")->toPlainText(), "E9054\n\nE9050\nE9051\nE9052\nE9053");
}

TEST_F(InitialSetup, ThePortsPresentInNumberOrderWithTheirDevicesAndTheSettingsPortChosen) {
    plug("/dev/ttyUSB2");
    plug("/dev/ttyUSB0");
    mapPort(12, "/dev/pts/7");
    Open();
    // Entries come in port-number order even though USB2 was plugged before USB0.
    EXPECT_EQ(entriesOf(), (QStringList{"COM1", "COM3", "COM12"}));
    // Column 1 of the combo's model holds the device shown for each entry.
    EXPECT_EQ(portCombo()->model()->index(1, 1).data().toString(), QString::fromUtf8("/dev/ttyUSB2 \u00B7 USB2 cable"));
    EXPECT_EQ(portCombo()->currentText(), "COM3");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "LabelDevice")->toolTip(), QString::fromUtf8("/dev/ttyUSB2 \u00B7 USB2 cable"));

    portCombo()->setCurrentIndex(2);  // as the user picks it
    // Picking an entry stores its port in settings at once, before OK.
    EXPECT_EQ(settings.comPort, 12);
    EXPECT_EQ(Child<QLabel>(dialog.get(), "LabelDevice")->toolTip(), "/dev/pts/7");
}

TEST_F(InitialSetup, TheListFollowsThePortsAndWhatIsShownIsThePortUsed) {
    settings.comPort = 5;
    Open();
    // With no device the list is empty, nothing is selected, and settings.comPort keeps 5.
    EXPECT_TRUE(entriesOf().isEmpty());
    EXPECT_EQ(portCombo()->currentIndex(), -1);
    EXPECT_EQ(settings.comPort, 5) << "an empty list changes nothing";

    // An adapter is plugged in: the list shows it within a second, and the
    // port shown (the first, since COM5 is not there) is the port OK uses.
    plug("/dev/ttyUSB1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return portCombo()->count() == 1; }, 2500));
    EXPECT_EQ(portCombo()->currentText(), "COM2");
    EXPECT_EQ(settings.comPort, 2);

    plug("/dev/ttyUSB0");
    // refreshPorts is called directly here instead of waiting for the timer's tick.
    dialog->refreshPorts();
    EXPECT_EQ(entriesOf(), (QStringList{"COM1", "COM2"}));
    EXPECT_EQ(portCombo()->currentText(), "COM2") << "the chosen port stays shown";

    unplugDevice("/dev/ttyUSB1");
    dialog->refreshPorts();
    EXPECT_EQ(entriesOf(), (QStringList{"COM1"}));
    // When the chosen COM2 disappears, the first remaining entry, COM1, is shown and stored.
    EXPECT_EQ(settings.comPort, 1);
}

TEST_F(InitialSetup, WithTheWindows60FlagTheListIsFixedAndNotReadAgain) {
    settings.windows60Flag = 1;
    settings.comPort = 200;
    plug("/dev/ttyUSB0");
    Open();
    // With the flag the list holds the fixed entries COM1 to COM255 (index 254 is COM255),
    // whatever devices exist.
    ASSERT_EQ(portCombo()->count(), LoadFrmLink::kFixedEntries);
    EXPECT_EQ(portCombo()->itemText(0), "COM1");
    EXPECT_EQ(portCombo()->itemText(254), "COM255");
    EXPECT_EQ(portCombo()->currentText(), "COM200");
    unplugDevice("/dev/ttyUSB0");
    dialog->refreshPorts();
    EXPECT_EQ(portCombo()->count(), LoadFrmLink::kFixedEntries);
    // A refresh leaves the fixed list and the chosen COM200 as they are, even with no device
    // plugged.
    EXPECT_EQ(settings.comPort, 200);
}

TEST_F(InitialSetup, OkReachesTheRadioThroughEitherCableAndTheFirstRunIsOver) {
    mapPort(4, "/dev/pts/4");
    // Each pass uses a fresh radio and port in this scope. dialog.reset at the end of the pass
    // destroys the dialog before they go out of scope.
    for (bool echoing : {true, false}) {
        SCOPED_TRACE(echoing ? "echoing cable" : "plain cable");
        sim::EmulatedRadio radio{{}, MemoryImage{}, InfoBlock{}};  // switched on afresh
        radio.setEchoing(echoing);
        RadioOnLoop port{radio};
        settings.firstRun = true;
        settings.noEcho = false;
        settings.comPort = 4;
        dialog = std::make_unique<LoadFrmLink>(settings, *texts, messages, *table, port);
        dialog->show();

        clickButton("Command1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(); }, 3000));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->radioAnswered());
        EXPECT_FALSE(settings.firstRun);
        EXPECT_EQ(settings.noEcho, !echoing);
        EXPECT_EQ(port.openedDevices(), std::vector<std::string>{"/dev/pts/4"});
        // One handshake is sent through an echoing cable and two through a plain one; noEcho
        // records which cable answered.
        EXPECT_EQ(port.sent, std::vector<link::Bytes>(echoing ? 1 : 2, link::handshakeFrame()));
        EXPECT_FALSE(port.isOpen()) << "the dialog's port closes with it";
        EXPECT_TRUE(prompt.asked.empty());
        dialog.reset();
    }
}

TEST_F(InitialSetup, APortThatDoesNotOpenIsToldAndTheDialogStays) {
    plug("/dev/ttyUSB2");
    // The text set on openError is the error the fake port reports when asked to open.
    port.openError = "/dev/ttyUSB2 is in use by minicom (pid 4711). Close that program and try again.";
    Open();
    clickButton("Command1");
    // The error reaches the prompt once, with text id 0 and a critical icon. Its first line is
    // fixed English, and the port's own error text follows it.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].textId, 0);
    EXPECT_EQ(prompt.asked[0].icon, Icon::Critical);
    EXPECT_EQ(qs(prompt.asked[0].text).section('\n', 0, 0), "Cannot Open Communication Port.");
    EXPECT_TRUE(qs(prompt.asked[0].text).contains("minicom"));
    // After the failure the dialog stays open, and firstRun remains true.
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(settings.firstRun);
    EXPECT_EQ(port.openedDevices(), std::vector<std::string>{"/dev/ttyUSB2"});
}

TEST_F(InitialSetup, SilenceIsToldAfterFourHandshakesAndCancelLeavesTheFirstRun) {
    // The radio ignores frames 1 to 8, which covers all four handshakes sent.
    for (int frame = 1; frame <= 8; ++frame) radio.faults().deafToFrames.insert(frame);
    plug("/dev/ttyUSB2");
    Open();
    // While it tries, the dialog shows the port, its device and the attempt.
    auto* status = Child<QLabel>(dialog.get(), "LabelStatus");
    QStringList statusSeen;
    QTimer watch;  // each attempt waits 300 ms: a look every 10 ms sees every status
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Only statuses starting with "E9151" are kept, and a status is added only when it differs
        // from the last one kept. Each attempt is therefore listed once.
        if (status->text().startsWith("E9151") && (statusSeen.isEmpty() || statusSeen.back() != status->text()))
            statusSeen << status->text();
    });
    watch.start(10);
    QString statusAtMessage;
    // whenAsked runs when the message is raised, capturing the status label as it stood at that
    // moment.
    prompt.whenAsked = [&](const Question&) { statusAtMessage = status->text(); };
    clickButton("Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.asked.empty(); }, 3000));
    // The fixture's placesOf gives "E9151 %1 %2 %3/%4", filled with the port, the device, the
    // attempt and the count of 4.
    EXPECT_EQ(statusSeen, (QStringList{"E9151 COM3 /dev/ttyUSB2 1/4", "E9151 COM3 /dev/ttyUSB2 2/4",
                                       "E9151 COM3 /dev/ttyUSB2 3/4", "E9151 COM3 /dev/ttyUSB2 4/4"}));
    // Below "Communication Error!": which port was tried and what to check.
    EXPECT_EQ(qs(prompt.asked[0].text), "Communication Error!\n\nE9152 COM3 /dev/ttyUSB2");
    EXPECT_EQ(statusAtMessage, "E9152 COM3 /dev/ttyUSB2");
    EXPECT_EQ(port.sent.size(), 4u);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(port.isOpen()) << "the port stays open until OK or Cancel";

    // Cancel rejects the dialog, closes the port still open from the attempts, and leaves firstRun
    // true.
    clickButton("Command2");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->radioAnswered());
    EXPECT_TRUE(settings.firstRun);
    EXPECT_FALSE(port.isOpen());
}

}  // namespace
}  // namespace tovel::testing
