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

class InitialSetup : public PortDialogs {
protected:
    LoadFrmLink& Open() {
        dialog = std::make_unique<LoadFrmLink>(settings, *texts, messages, *table, port);
        dialog->show();
        return *dialog;
    }
    QComboBox* Combo() { return Child<QComboBox>(dialog.get(), "Combo1"); }
    QStringList Entries() {
        QStringList out;
        for (int i = 0; i < Combo()->count(); ++i) out << Combo()->itemText(i);
        return out;
    }
    void Click(const char* name) { QTest::mouseClick(Button(dialog.get(), QString::fromLatin1(name)), Qt::LeftButton); }
    bool Closed() { return !dialog->isVisible(); }

    std::unique_ptr<LoadFrmLink> dialog;
};

TEST_F(InitialSetup, FixedCaptionsAndTheInstructionsFromTheLanguageTable) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Initial Setup");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "Label1")->text(), "Com Port");
    EXPECT_EQ(Button(dialog.get(), "Command1")->text(), "&OK");
    EXPECT_EQ(Button(dialog.get(), "Command2")->text(), "&Cancel");
    EXPECT_EQ(Child<QPlainTextEdit>(dialog.get(), "Text1")->toPlainText(), "E9054\n\nE9050\nE9051\nE9052\nE9053");
}

TEST_F(InitialSetup, ThePortsPresentInNumberOrderWithTheirDevicesAndTheSettingsPortChosen) {
    Plug("/dev/ttyUSB2");
    Plug("/dev/ttyUSB0");
    Map(12, "/dev/pts/7");
    Open();
    EXPECT_EQ(Entries(), (QStringList{"COM1", "COM3", "COM12"}));
    EXPECT_EQ(Combo()->model()->index(1, 1).data().toString(), QString::fromUtf8("/dev/ttyUSB2 \u00B7 USB2 cable"));
    EXPECT_EQ(Combo()->currentText(), "COM3");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "LabelDevice")->toolTip(), QString::fromUtf8("/dev/ttyUSB2 \u00B7 USB2 cable"));

    Combo()->setCurrentIndex(2);  // as the user picks it
    EXPECT_EQ(settings.comPort, 12);
    EXPECT_EQ(Child<QLabel>(dialog.get(), "LabelDevice")->toolTip(), "/dev/pts/7");
}

TEST_F(InitialSetup, TheListFollowsThePortsAndWhatIsShownIsThePortUsed) {
    settings.comPort = 5;
    Open();
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(Combo()->currentIndex(), -1);
    EXPECT_EQ(settings.comPort, 5) << "an empty list changes nothing";

    // An adapter is plugged in: the list shows it within a second, and the
    // port shown (the first, since COM5 is not there) is the port OK uses.
    Plug("/dev/ttyUSB1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Combo()->count() == 1; }, 2500));
    EXPECT_EQ(Combo()->currentText(), "COM2");
    EXPECT_EQ(settings.comPort, 2);

    Plug("/dev/ttyUSB0");
    dialog->refreshPorts();
    EXPECT_EQ(Entries(), (QStringList{"COM1", "COM2"}));
    EXPECT_EQ(Combo()->currentText(), "COM2") << "the chosen port stays shown";

    Unplug("/dev/ttyUSB1");
    dialog->refreshPorts();
    EXPECT_EQ(Entries(), (QStringList{"COM1"}));
    EXPECT_EQ(settings.comPort, 1);
}

TEST_F(InitialSetup, WithTheWindows60FlagTheListIsFixedAndNotReadAgain) {
    settings.windows60Flag = 1;
    settings.comPort = 200;
    Plug("/dev/ttyUSB0");
    Open();
    ASSERT_EQ(Combo()->count(), LoadFrmLink::kFixedEntries);
    EXPECT_EQ(Combo()->itemText(0), "COM1");
    EXPECT_EQ(Combo()->itemText(254), "COM255");
    EXPECT_EQ(Combo()->currentText(), "COM200");
    Unplug("/dev/ttyUSB0");
    dialog->refreshPorts();
    EXPECT_EQ(Combo()->count(), LoadFrmLink::kFixedEntries);
    EXPECT_EQ(settings.comPort, 200);
}

TEST_F(InitialSetup, OkReachesTheRadioThroughEitherCableAndTheFirstRunIsOver) {
    Map(4, "/dev/pts/4");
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

        Click("Command1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(); }, 3000));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->radioAnswered());
        EXPECT_FALSE(settings.firstRun);
        EXPECT_EQ(settings.noEcho, !echoing);
        EXPECT_EQ(port.openedDevices(), std::vector<std::string>{"/dev/pts/4"});
        EXPECT_EQ(port.sent, std::vector<link::Bytes>(echoing ? 1 : 2, link::HandshakeFrame()));
        EXPECT_FALSE(port.isOpen()) << "the dialog's port closes with it";
        EXPECT_TRUE(prompt.asked.empty());
        dialog.reset();
    }
}

TEST_F(InitialSetup, APortThatDoesNotOpenIsToldAndTheDialogStays) {
    Plug("/dev/ttyUSB2");
    port.openError = "/dev/ttyUSB2 is in use by minicom (pid 4711). Close that program and try again.";
    Open();
    Click("Command1");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].textId, 0);
    EXPECT_EQ(prompt.asked[0].icon, Icon::Critical);
    EXPECT_EQ(Qs(prompt.asked[0].text).section('\n', 0, 0), "Cannot Open Communication Port.");
    EXPECT_TRUE(Qs(prompt.asked[0].text).contains("minicom"));
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(settings.firstRun);
    EXPECT_EQ(port.openedDevices(), std::vector<std::string>{"/dev/ttyUSB2"});
}

TEST_F(InitialSetup, SilenceIsToldAfterFourHandshakesAndCancelLeavesTheFirstRun) {
    for (int frame = 1; frame <= 8; ++frame) radio.faults().deafToFrames.insert(frame);
    Plug("/dev/ttyUSB2");
    Open();
    Click("Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.asked.empty(); }, 3000));
    EXPECT_EQ(prompt.asked[0].text, "Communication Error!");
    EXPECT_EQ(port.sent.size(), 4u);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(port.isOpen()) << "the port stays open until OK or Cancel";

    Click("Command2");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->radioAnswered());
    EXPECT_TRUE(settings.firstRun);
    EXPECT_FALSE(port.isOpen());
}

}  // namespace
}  // namespace tovel::testing
