// The port dialog: sixteen choices enabled by the ports present, the device
// beside each, the check kept while ports come and go, OK storing the port.
#include <QLabel>
#include <QRadioButton>
#include <QGroupBox>
#include <QTest>

#include "link/frm_set_comm.h"
#include "port_dialogs_fixture.h"

namespace tovel::testing {
namespace {

// Open builds a new dialog each time over the fixture's settings, texts and table, so a reopened
// dialog starts again from settings. Option buttons and port labels are addressed by a 0-based
// index in their object names.
class PortDialog : public PortDialogs {
protected:
    FrmSetComm& Open() {
        dialog = std::make_unique<FrmSetComm>(settings, *texts, *table);
        dialog->show();
        return *dialog;
    }
    QRadioButton* optionButton(int index) { return Child<QRadioButton>(dialog.get(), QStringLiteral("Option1_%1").arg(index)); }
    QString deviceShown(int index) {
        return Child<QLabel>(dialog.get(), QStringLiteral("LabelPort_%1").arg(index))->toolTip();
    }
    // The 1-based ports whose choice is enabled, and the one checked (0: none).
    std::vector<int> enabled() {
        std::vector<int> out;
        // The loop index is 0-based and is reported as index + 1, the port number.
        for (int i = 0; i < FrmSetComm::kChoices; ++i)
            if (optionButton(i)->isEnabled()) out.push_back(i + 1);
        return out;
    }
    int checkedOption() {
        for (int i = 0; i < FrmSetComm::kChoices; ++i)
            if (optionButton(i)->isChecked()) return i + 1;
        return 0;
    }
    void clickButton(const char* name) { QTest::mouseClick(buttonNamed(dialog.get(), QString::fromLatin1(name)), Qt::LeftButton); }

    std::unique_ptr<FrmSetComm> dialog;
};

// The fixture's language file makes every caption "E" plus its text id. Each option's caption is
// therefore "E22002" followed by its port number.
TEST_F(PortDialog, CaptionsByTextIdAndTheChoicesOfThePortsPresentWithTheirDevices) {
    plug("/dev/ttyUSB0");
    plug("/dev/ttyUSB2");
    plug("/dev/ttyS0");  // port 17: no choice here
    mapPort(12, "/dev/pts/7");
    Open();

    EXPECT_EQ(dialog->windowTitle(), "E22000");
    EXPECT_EQ(Child<QGroupBox>(dialog.get(), "Frame1")->title(), "E22001");
    for (int i = 0; i < FrmSetComm::kChoices; ++i) EXPECT_EQ(optionButton(i)->text(), QStringLiteral("E22002%1").arg(i + 1));
    EXPECT_EQ(buttonNamed(dialog.get(), "CommandOK")->text(), "E9017");
    EXPECT_EQ(buttonNamed(dialog.get(), "CommandCancel")->text(), "E9018");

    // USB0 gives port 1 and USB2 gives port 3, and the mapped pseudo-terminal gives port 12.
    // ttyS0's port 17 lies beyond the sixteen choices.
    EXPECT_EQ(enabled(), (std::vector<int>{1, 3, 12}));
    // A greyed choice says why: no serial device has its number.
    for (int i = 0; i < FrmSetComm::kChoices; ++i)
        EXPECT_EQ(optionButton(i)->toolTip(), optionButton(i)->isEnabled() ? "" : "E9150") << "COM" << i + 1;
    // Port 3 is checked because the fixture sets settings.comPort to 3.
    EXPECT_EQ(checkedOption(), 3);
    // A device is shown as its path, a middle dot, then its description; a port with no device
    // shows an empty tooltip.
    EXPECT_EQ(deviceShown(0), QString::fromUtf8("/dev/ttyUSB0 \u00B7 USB0 cable"));
    EXPECT_EQ(deviceShown(11), "/dev/pts/7");
    EXPECT_EQ(deviceShown(1), "");

    // The timer runs every 1000 ms, the tick the hot-plug test waits on.
    auto* timer = Child<QTimer>(dialog.get(), "ReCommTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
}

TEST_F(PortDialog, ACheckedPortThatGoesAwayStaysCheckedDisabledAndOkKeepsIt) {
    plug("/dev/ttyUSB2");
    Open();
    ASSERT_EQ(checkedOption(), 3);
    unplugDevice("/dev/ttyUSB2");
    plug("/dev/ttyACM0");
    // The timer's tick, as it comes every second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return optionButton(8)->isEnabled(); }, 2500));
    EXPECT_EQ(enabled(), (std::vector<int>{9}));
    // The checked choice survives its device's removal. It is only disabled, and OK below still
    // stores port 3.
    EXPECT_EQ(checkedOption(), 3);
    EXPECT_FALSE(optionButton(2)->isEnabled());
    EXPECT_EQ(deviceShown(2), "");
    EXPECT_EQ(deviceShown(8), QString::fromUtf8("/dev/ttyACM0 \u00B7 ACM0 cable"));

    clickButton("CommandOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.comPort, 3);
    EXPECT_EQ(setupValue("comPort"), "3");
    EXPECT_FALSE(Child<QTimer>(dialog.get(), "ReCommTimer")->isActive()) << "closing stops the timer";
}

// Cancel leaves settings.comPort at the fixture's 3 and writes no comPort key.
TEST_F(PortDialog, OkStoresTheCheckedPortAndCancelChangesNothing) {
    plug("/dev/ttyUSB0");
    plug("/dev/ttyACM7");
    Open();
    QTest::mouseClick(optionButton(15), Qt::LeftButton);
    clickButton("CommandCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings.comPort, 3);
    EXPECT_EQ(setupValue("comPort"), "<missing>");

    Open();
    // Reopening builds a new dialog from settings, so the choice made before Cancel is not shown.
    EXPECT_EQ(checkedOption(), 3) << "the cancelled choice is forgotten";
    QTest::mouseClick(optionButton(15), Qt::LeftButton);
    EXPECT_EQ(checkedOption(), 16);
    clickButton("CommandOK");
    EXPECT_EQ(settings.comPort, 16);
    EXPECT_EQ(setupValue("comPort"), "16");
}

// Port 20 has no option among the sixteen, so nothing is checked. OK neither changes it nor writes
// the key.
TEST_F(PortDialog, APortAbove16HasNoChoiceAndOkKeepsIt) {
    plug("/dev/ttyUSB0");
    settings.comPort = 20;
    Open();
    EXPECT_EQ(checkedOption(), 0);
    clickButton("CommandOK");
    EXPECT_EQ(settings.comPort, 20);
    EXPECT_EQ(setupValue("comPort"), "<missing>");
}

// No device is plugged, yet all sixteen choices are enabled.
TEST_F(PortDialog, WithTheWindows60FlagEveryChoiceIsEnabled) {
    settings.windows60Flag = 1;
    Open();
    EXPECT_EQ(enabled().size(), 16u);
}

}  // namespace
}  // namespace tovel::testing
