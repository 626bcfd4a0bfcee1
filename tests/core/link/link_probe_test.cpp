// The Initial Setup's handshake against the emulated radio on a virtual
// 9600-baud line: echoing and plain cables, a radio that stays silent, ports
// that do not open, and what the echo setting is left at for the link.
#include <gtest/gtest.h>

#include "support/virtual_line.h"
#include "link/link_frames.h"
#include "link/link_probe.h"
#include "link/memory_image.h"
#include "sim/emulated_radio.h"
#include "support/scripted_prompt.h"

namespace tovel::testing {
namespace {

constexpr Micros kMs = 1000;

// The probe of the Initial Setup dialog on a line to the emulated radio.
struct ProbeLine {
    explicit ProbeLine(bool echoing = true, bool noEchoBefore = false, Notify notify = Notify::AtThreshold)
        : noEcho(noEchoBefore) {
        radio.setEchoing(echoing);
        port.notify = notify;
        probe.setEvents({[this] { answeredAt = clock.now(); }, [this] { closeDueAt = clock.now(); }, {}, {}});
    }

    // Presses OK and lets virtual time run until the dialog would close or the
    // user has been told something.
    bool pressOk(const std::string& device = "/dev/ttyUSB0") {
        const std::size_t shownBefore = prompt.asked.size();
        const bool opened = probe.start(device);
        clock.runUntil([&] { return closeDueAt >= 0 || prompt.asked.size() > shownBefore; }, 10'000 * kMs);
        return opened;
    }
    int handshakesSent() const { return port.countSent(link::handshakeFrame()); }

    VirtualClock clock;
    sim::EmulatedRadio radio{{}, MemoryImage{}, InfoBlock{}};
    VirtualSerialPort port{clock, radio};
    VirtualTimer replyTimer{clock};
    VirtualTimer closeTimer{clock};
    ScriptedPrompt prompt;
    Messenger messenger{prompt, idText};
    bool noEcho = false;
    LinkProbe probe{port, replyTimer, closeTimer, messenger, noEcho};
    Micros answeredAt = -1;
    Micros closeDueAt = -1;
};

class ProbeRig : public ::testing::Test, protected ProbeLine {};

TEST(LinkProbe, CablesWithAndWithoutEchoAreFoundAndTheLinkKeepsTheSetting) {
    struct Case {
        const char* name;
        bool echoing;
        bool noEchoBefore;
        Notify notify;
        int handshakes;
        bool noEchoAfter;
    };
    const Case cases[] = {
        // The echo and the reply fill the ten bytes the first handshake waits for.
        {"echoing", true, false, Notify::AtThreshold, 1, false},
        // Ten bytes never come: after 300 ms the repeat expects no echo and gets its three.
        {"plain", false, false, Notify::AtThreshold, 2, true},
        {"plain, told at every byte", false, false, Notify::EveryByte, 2, true},
        {"echoing, told at every byte", true, false, Notify::EveryByte, 1, false},
        // Left expecting no echo by an earlier round: the echo in front of the
        // reply sets the link right at once.
        {"echoing after a failed round", true, true, Notify::AtThreshold, 1, false},
        {"plain after a failed round", false, true, Notify::AtThreshold, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeLine line(c.echoing, c.noEchoBefore, c.notify);
        ASSERT_TRUE(line.pressOk());

        EXPECT_TRUE(line.probe.answered());
        EXPECT_EQ(line.probe.state(), ProbeState::Closing);
        EXPECT_EQ(line.handshakesSent(), c.handshakes);
        EXPECT_EQ(line.port.sent.size(), static_cast<std::size_t>(c.handshakes)) << "nothing but handshakes";
        EXPECT_EQ(line.noEcho, c.noEchoAfter);
        EXPECT_EQ(line.closeDueAt - line.answeredAt, LinkProbe::kCloseDelayMs * kMs);
        EXPECT_GE(line.answeredAt, (c.handshakes - 1) * LinkProbe::kReplyTimeoutMs * kMs);
        EXPECT_TRUE(line.prompt.asked.empty());
        EXPECT_EQ(line.port.openedWith, std::vector<SerialSettings>{radioSerialSettings("/dev/ttyUSB0")});
        line.probe.stop();
        EXPECT_FALSE(line.port.isOpen());
    }
}

TEST_F(ProbeRig, FourSilentHandshakesTellTheUserAndKeepThePortOpenUntilOkAgain) {
    for (int frame = 1; frame <= 8; ++frame) radio.faults().deafToFrames.insert(frame);

    EXPECT_TRUE(pressOk());
    EXPECT_EQ(handshakesSent(), 4);
    EXPECT_EQ(clock.now(), 4 * LinkProbe::kReplyTimeoutMs * kMs) << "the fourth time-out ends the round";
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].textId, 0);
    EXPECT_EQ(prompt.asked[0].text, "Communication Error!");
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::Ok);
    EXPECT_FALSE(probe.answered());
    EXPECT_EQ(probe.state(), ProbeState::Choosing);
    EXPECT_EQ(probe.setupAttempts(), 0);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(noEcho) << "turned over by the three repeats";

    clock.runFor(5'000 * kMs);
    EXPECT_EQ(handshakesSent(), 4) << "nothing is sent until OK";
    EXPECT_EQ(prompt.asked.size(), 1u);

    // The radio wakes up; OK opens the port anew and the first handshake (of
    // the old, wrong echo setting) already finds it.
    radio.faults().deafToFrames.clear();
    EXPECT_TRUE(pressOk());
    EXPECT_TRUE(probe.answered());
    EXPECT_EQ(port.openedWith.size(), 2u);
    EXPECT_EQ(handshakesSent(), 5);
    EXPECT_FALSE(noEcho);
}

TEST_F(ProbeRig, APortThatDoesNotOpenIsNamedWithTheReasonAndNothingIsSent) {
    port.openError = "/dev/ttyUSB0 does not exist. Plug in the programming cable.";
    EXPECT_FALSE(probe.start("/dev/ttyUSB0"));
    EXPECT_FALSE(probe.start(""));
    ASSERT_EQ(prompt.asked.size(), 2u);
    for (const Question& q : prompt.asked) {
        EXPECT_EQ(q.textId, 0);
        EXPECT_EQ(q.icon, Icon::Critical);
        EXPECT_EQ(q.text.rfind("Cannot Open Communication Port.\n\n", 0), 0u) << q.text;
    }
    EXPECT_NE(prompt.asked[0].text.find("Plug in the programming cable."), std::string::npos);
    EXPECT_NE(prompt.asked[1].text.find("[ports]"), std::string::npos);
    EXPECT_TRUE(port.sent.empty());
    EXPECT_EQ(probe.state(), ProbeState::Choosing);
    clock.runFor(2'000 * kMs);
    EXPECT_EQ(prompt.asked.size(), 2u) << "no time-out runs";
}

TEST_F(ProbeRig, BytesInFrontOfTheReplyAndASplitReplyStillCount) {
    radio.setEchoing(false);
    noEcho = true;
    radio.faults().garbageBeforeReply[1] = {0x00, 0x7F, 'Z'};
    radio.faults().splitReplyToFrames = {1};
    EXPECT_TRUE(pressOk());
    EXPECT_TRUE(probe.answered());
    EXPECT_EQ(handshakesSent(), 1);
    EXPECT_TRUE(noEcho);
}

TEST_F(ProbeRig, OkWhileWaitingStartsAgainAndCancelStopsEverything) {
    for (int frame = 1; frame <= 8; ++frame) radio.faults().deafToFrames.insert(frame);
    ASSERT_TRUE(probe.start("/dev/ttyUSB0"));
    clock.runFor(2 * LinkProbe::kReplyTimeoutMs * kMs + 10 * kMs);  // two time-outs
    EXPECT_EQ(probe.setupAttempts(), 2);
    ASSERT_TRUE(probe.start("/dev/ttyUSB1"));
    EXPECT_EQ(probe.setupAttempts(), 0);
    EXPECT_EQ(port.openedWith.back().device, "/dev/ttyUSB1");
    clock.runFor(3 * LinkProbe::kReplyTimeoutMs * kMs + 10 * kMs);
    EXPECT_TRUE(prompt.asked.empty()) << "a fresh round of four handshakes";

    probe.stop();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(probe.state(), ProbeState::Closed);
    const auto sent = port.sent.size();
    clock.runFor(5'000 * kMs);
    EXPECT_EQ(port.sent.size(), sent);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(probe.answered());
}

TEST_F(ProbeRig, OnceTheRadioHasAnsweredOkChangesNothing) {
    EXPECT_TRUE(pressOk());
    ASSERT_TRUE(probe.answered());
    EXPECT_TRUE(probe.start("/dev/ttyUSB5"));
    EXPECT_EQ(port.openedWith.size(), 1u);
    EXPECT_EQ(handshakesSent(), 1);
}

}  // namespace
}  // namespace tovel::testing
