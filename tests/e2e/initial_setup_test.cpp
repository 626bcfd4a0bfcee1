// The first run's link test over the real serial port adapter: the Initial
// Setup handshake reaches tovel-radio-sim on its own pseudo-terminal through
// an echoing and a plain cable, finds which one it is, and tells the user
// when the radio stays silent.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

#include "link/link_probe.h"
#include "qt_serial_port.h"
#include "qt_timer.h"
#include "radio_sim_process.h"
#include "support/scripted_prompt.h"

namespace tovel::e2e {
namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "test_e2e";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
}

// Runs the event loop until done() holds or milliseconds have passed.
bool runEventsUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

int handshakesHeard(const RadioSimProcess& sim) {
    const std::string trace = sim.errorOutput();
    int count = 0;
    for (std::size_t at = trace.find("program -> radio"); at != std::string::npos;
         at = trace.find("program -> radio", at + 1))
        ++count;
    return count;
}

// The dialog's parts: its own serial port, the reply time-out and the close delay.
struct InitialSetupLink {
    InitialSetupLink() {
        ensureApplication();
        probe.setEvents({[this] { answered = true; }, [this] { closeDue = true; }, {}, {}});
    }
    QtSerialPort port;
    QtTimer replyTimer{QStringLiteral("LinkWaitTimer")};
    QtTimer closeTimer{QStringLiteral("EndTimer")};
    testing::ScriptedPrompt prompt;
    Messenger messages{prompt, testing::idText};
    bool noEcho = false;
    LinkProbe probe{port, replyTimer, closeTimer, messages, noEcho};
    bool answered = false;
    bool closeDue = false;
};

TEST(InitialSetupOnThePort, EchoingAndPlainCablesReachTheSimulatedRadio) {
    struct Case {
        const char* name;
        bool echo;
        int handshakes;  // the plain cable's first handshake waits in vain for the echo
    };
    for (const Case& c : {Case{"echoing cable", true, 1}, Case{"plain cable", false, 2}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::vector<std::string> args{"--state", (folder / "radio.state").string(), "--trace"};
        if (c.echo) args.push_back("--echo");
        RadioSimProcess sim(args, folder / "stderr.txt");
        ASSERT_FALSE(sim.firstLine().empty()) << sim.errorOutput();

        InitialSetupLink link;
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(link.probe.start(sim.devicePath())) << (link.prompt.texts.empty() ? "" : link.prompt.texts[0]);
        ASSERT_TRUE(runEventsUntil([&] { return link.closeDue; }, 5000)) << sim.errorOutput();
        const qint64 elapsed = clock.elapsed();

        EXPECT_TRUE(link.answered);
        EXPECT_TRUE(link.probe.answered());
        EXPECT_EQ(link.noEcho, !c.echo);
        EXPECT_TRUE(link.prompt.asked.empty());
        EXPECT_EQ(handshakesHeard(sim), c.handshakes) << sim.errorOutput();
        const qint64 timeouts = (c.handshakes - 1) * LinkProbe::kReplyTimeoutMs;
        EXPECT_GE(elapsed, timeouts + LinkProbe::kCloseDelayMs);

        link.probe.stop();
        EXPECT_FALSE(link.port.isOpen());
    }
}

TEST(InitialSetupOnThePort, ASilentRadioIsToldAfterFourHandshakesAndOkTriesAgain) {
    TempFolder folder;
    RadioSimProcess sim({"--state", (folder / "radio.state").string(), "--trace", "--deaf-frame", "1",
                         "--deaf-frame", "2", "--deaf-frame", "3", "--deaf-frame", "4"},
                        folder / "stderr.txt");
    ASSERT_FALSE(sim.firstLine().empty()) << sim.errorOutput();

    InitialSetupLink link;
    ASSERT_TRUE(link.probe.start(sim.devicePath()));
    ASSERT_TRUE(runEventsUntil([&] { return !link.prompt.asked.empty(); }, 5000));
    EXPECT_EQ(link.prompt.asked[0].text, "Communication Error!");
    EXPECT_EQ(handshakesHeard(sim), 4);
    EXPECT_FALSE(link.answered);
    EXPECT_TRUE(link.port.isOpen());

    // The fifth handshake is answered; the cable does not echo.
    ASSERT_TRUE(link.probe.start(sim.devicePath()));
    ASSERT_TRUE(runEventsUntil([&] { return link.closeDue; }, 5000)) << sim.errorOutput();
    EXPECT_TRUE(link.noEcho);
    EXPECT_EQ(link.prompt.asked.size(), 1u);
}

TEST(InitialSetupOnThePort, ADeviceThatIsNotThereIsNamedInTheMessage) {
    TempFolder folder;
    InitialSetupLink link;
    const std::string device = (folder / "ttyNONE").string();
    EXPECT_FALSE(link.probe.start(device));
    ASSERT_EQ(link.prompt.asked.size(), 1u);
    EXPECT_EQ(link.prompt.asked[0].text.rfind("Cannot Open Communication Port.\n\n", 0), 0u);
    EXPECT_NE(link.prompt.asked[0].text.find(device), std::string::npos) << link.prompt.asked[0].text;
}

}  // namespace
}  // namespace tovel::e2e
