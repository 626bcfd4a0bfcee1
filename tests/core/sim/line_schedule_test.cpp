// The line timing of the simulator: bytes reach the radio and come back one
// byte time apart, a reply starts when the request is complete, and a caller
// that wakes late neither loses nor shifts bytes.
#include <gtest/gtest.h>

#include "link/link_frames.h"
#include "sim/line_schedule.h"

namespace tovel::sim {
namespace {

using link::Bytes;

constexpr Nanos kT = 1'041'667;  // one byte at 9600 baud

TEST(byteDuration, IsTenBitsAtTheBaudRate) {
    EXPECT_EQ(byteDuration(9600), kT);
    EXPECT_EQ(byteDuration(1200), 8'333'333);
    EXPECT_EQ(byteDuration(115200), 86'806);
    EXPECT_EQ(byteDuration(0), 0) << "no pacing";
}

TEST(LineSchedule, BytesWrittenAtOnceArriveOneByteTimeApart) {
    LineSchedule line({.byteTime = kT});
    line.sent(Bytes{1, 2, 3}, 1000);
    line.sent(Bytes{4}, 1500);  // the line is still busy with the first three
    std::vector<Nanos> at;
    while (line.nextArrival()) at.push_back(line.takeArrival().at);
    EXPECT_EQ(at, (std::vector<Nanos>{1000 + kT, 1000 + 2 * kT, 1000 + 3 * kT, 1000 + 4 * kT}));

    line.sent(Bytes{5}, 50 * kT);  // written after the line went quiet
    EXPECT_EQ(line.nextArrival(), 51 * kT);
}

// A radio on a schedule that runs in steps of one byte time, as the simulator's
// loop does when it wakes for every byte; returns each delivered byte with its time.
struct Delivered {
    uint8_t byte;
    Nanos at;
    bool operator==(const Delivered&) const = default;
};

std::vector<Delivered> exchangeFrames(LineSchedule& line, EmulatedRadio& radio, const Bytes& request, Nanos step = kT) {
    line.sent(request, 0);
    std::vector<Delivered> out;
    for (Nanos now = 0; now < 200 * kT; now += step) {
        deliverToRadio(line, radio, now);
        for (uint8_t b : line.takeDelivered(now)) out.push_back({b, now});
    }
    return out;
}

std::vector<Delivered> Expected(const Bytes& bytes, Nanos firstAt, Nanos gapAfter = 0, std::size_t gapIndex = 0) {
    std::vector<Delivered> out;
    Nanos at = firstAt;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (gapAfter && i == gapIndex) at += gapAfter;
        out.push_back({bytes[i], at});
        at += kT;
    }
    return out;
}

class LineWithRadio : public ::testing::Test {
protected:
    LineWithRadio() : radio({}, MemoryImage{}, InfoBlock{}) { radio.setEchoing(false); }
    EmulatedRadio radio;
};

TEST_F(LineWithRadio, AReplyStartsWhenTheLastRequestByteHasArrived) {
    LineSchedule line({.byteTime = kT});
    // "PROGRAM" is on the line for 7 byte times, "ZN" 0x06 comes back in the next 3.
    EXPECT_EQ(exchangeFrames(line, radio, link::handshakeFrame()), Expected({'Z', 'N', 0x06}, 8 * kT));
    // A block read: 4 bytes out, 22 back, 26 byte times in all.
    line = LineSchedule({.byteTime = kT});
    const auto reply = exchangeFrames(line, radio, link::readFrame(0x0100));
    ASSERT_EQ(reply.size(), 22u);
    EXPECT_EQ(reply.front().at, 5 * kT);
    EXPECT_EQ(reply.back().at, 26 * kT);
}

TEST_F(LineWithRadio, AnEchoFollowsTheBytesAndTheReplyFollowsTheEcho) {
    radio.setEchoing(true);
    LineSchedule line({.byteTime = kT});
    Bytes expected = link::handshakeFrame();
    expected.insert(expected.end(), {'Z', 'N', 0x06});
    EXPECT_EQ(exchangeFrames(line, radio, link::handshakeFrame()), Expected(expected, kT));
}

TEST_F(LineWithRadio, ThinkingTimeAndSplitPausesDelayTheReply) {
    radio.faults().splitReplyToFrames = {1};
    LineSchedule line({.byteTime = kT, .replyDelay = 5 * kT, .splitPause = 20 * kT});
    // Parts "Z" and "N" 0x06: the first after 7 + 5 byte times, the second 20 after it.
    EXPECT_EQ(exchangeFrames(line, radio, link::handshakeFrame()), Expected({'Z', 'N', 0x06}, 13 * kT, 20 * kT, 1));
}

TEST_F(LineWithRadio, ALateWakeUpDeliversEverythingDueAtOnceWithoutShiftingTheSchedule) {
    LineSchedule line({.byteTime = kT});
    line.sent(link::handshakeFrame(), 0);
    EXPECT_EQ(deliverToRadio(line, radio, 3 * kT), 3);
    EXPECT_TRUE(line.takeDelivered(3 * kT).empty());
    // Woken far too late: all seven bytes have arrived and the reply is partly due.
    EXPECT_EQ(deliverToRadio(line, radio, 9 * kT + 10), 4);
    EXPECT_EQ(line.takeDelivered(9 * kT + 10), (Bytes{'Z', 'N'}));
    EXPECT_EQ(line.nextDelivery(), 10 * kT);
    EXPECT_EQ(line.takeDelivered(10 * kT), Bytes{0x06});
    EXPECT_TRUE(line.idle());
}

TEST_F(LineWithRadio, ARequestWrittenWhileTheReplyRunsWaitsForNothingButItsOwnBytes) {
    // Both directions run at once: a second handshake written during the first
    // reply arrives on its own schedule, and its reply queues behind the first.
    LineSchedule line({.byteTime = kT});
    line.sent(link::handshakeFrame(), 0);
    deliverToRadio(line, radio, 7 * kT);
    line.sent(Bytes{'E', 'N', 'D'}, 7 * kT);
    deliverToRadio(line, radio, 10 * kT);
    EXPECT_EQ(line.takeDelivered(11 * kT), (Bytes{'Z', 'N', 0x06, 0x06}));
}

}  // namespace
}  // namespace tovel::sim
