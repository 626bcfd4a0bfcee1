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

class PortDialog : public PortDialogs {
protected:
    FrmSetComm& Open() {
        dialog = std::make_unique<FrmSetComm>(settings, *texts, *table);
        dialog->show();
        return *dialog;
    }
    QRadioButton* Option(int index) { return Child<QRadioButton>(dialog.get(), QStringLiteral("Option1_%1").arg(index)); }
    QString Device(int index) {
        return Child<QLabel>(dialog.get(), QStringLiteral("LabelPort_%1").arg(index))->toolTip();
    }
    // The 1-based ports whose choice is enabled, and the one checked (0: none).
    std::vector<int> Enabled() {
        std::vector<int> out;
        for (int i = 0; i < FrmSetComm::kChoices; ++i)
            if (Option(i)->isEnabled()) out.push_back(i + 1);
        return out;
    }
    int Checked() {
        for (int i = 0; i < FrmSetComm::kChoices; ++i)
            if (Option(i)->isChecked()) return i + 1;
        return 0;
    }
    void Click(const char* name) { QTest::mouseClick(Button(dialog.get(), QString::fromLatin1(name)), Qt::LeftButton); }

    std::unique_ptr<FrmSetComm> dialog;
};

TEST_F(PortDialog, CaptionsByTextIdAndTheChoicesOfThePortsPresentWithTheirDevices) {
    Plug("/dev/ttyUSB0");
    Plug("/dev/ttyUSB2");
    Plug("/dev/ttyS0");  // port 17: no choice here
    Map(12, "/dev/pts/7");
    Open();

    EXPECT_EQ(dialog->windowTitle(), "E22000");
    EXPECT_EQ(Child<QGroupBox>(dialog.get(), "Frame1")->title(), "E22001");
    for (int i = 0; i < FrmSetComm::kChoices; ++i) EXPECT_EQ(Option(i)->text(), QStringLiteral("E22002%1").arg(i + 1));
    EXPECT_EQ(Button(dialog.get(), "CommandOK")->text(), "E9017");
    EXPECT_EQ(Button(dialog.get(), "CommandCancel")->text(), "E9018");

    EXPECT_EQ(Enabled(), (std::vector<int>{1, 3, 12}));
    EXPECT_EQ(Checked(), 3);
    EXPECT_EQ(Device(0), QString::fromUtf8("/dev/ttyUSB0 \u00B7 USB0 cable"));
    EXPECT_EQ(Device(11), "/dev/pts/7");
    EXPECT_EQ(Device(1), "");

    auto* timer = Child<QTimer>(dialog.get(), "ReCommTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
}

TEST_F(PortDialog, ACheckedPortThatGoesAwayStaysCheckedDisabledAndOkKeepsIt) {
    Plug("/dev/ttyUSB2");
    Open();
    ASSERT_EQ(Checked(), 3);
    Unplug("/dev/ttyUSB2");
    Plug("/dev/ttyACM0");
    // The timer's tick, as it comes every second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Option(8)->isEnabled(); }, 2500));
    EXPECT_EQ(Enabled(), (std::vector<int>{9}));
    EXPECT_EQ(Checked(), 3);
    EXPECT_FALSE(Option(2)->isEnabled());
    EXPECT_EQ(Device(2), "");
    EXPECT_EQ(Device(8), QString::fromUtf8("/dev/ttyACM0 \u00B7 ACM0 cable"));

    Click("CommandOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.comPort, 3);
    EXPECT_EQ(SetupValue("comPort"), "3");
    EXPECT_FALSE(Child<QTimer>(dialog.get(), "ReCommTimer")->isActive()) << "closing stops the timer";
}

TEST_F(PortDialog, OkStoresTheCheckedPortAndCancelChangesNothing) {
    Plug("/dev/ttyUSB0");
    Plug("/dev/ttyACM7");
    Open();
    QTest::mouseClick(Option(15), Qt::LeftButton);
    Click("CommandCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings.comPort, 3);
    EXPECT_EQ(SetupValue("comPort"), "<missing>");

    Open();
    EXPECT_EQ(Checked(), 3) << "the cancelled choice is forgotten";
    QTest::mouseClick(Option(15), Qt::LeftButton);
    EXPECT_EQ(Checked(), 16);
    Click("CommandOK");
    EXPECT_EQ(settings.comPort, 16);
    EXPECT_EQ(SetupValue("comPort"), "16");
}

TEST_F(PortDialog, APortAbove16HasNoChoiceAndOkKeepsIt) {
    Plug("/dev/ttyUSB0");
    settings.comPort = 20;
    Open();
    EXPECT_EQ(Checked(), 0);
    Click("CommandOK");
    EXPECT_EQ(settings.comPort, 20);
    EXPECT_EQ(SetupValue("comPort"), "<missing>");
}

TEST_F(PortDialog, WithTheWindows60FlagEveryChoiceIsEnabled) {
    settings.windows60Flag = 1;
    Open();
    EXPECT_EQ(Enabled().size(), 16u);
}

}  // namespace
}  // namespace tovel::testing
