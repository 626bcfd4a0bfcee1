// Playback of a roger-beep pattern in virtual time: what sounds when, the
// pause after each pass, stop, another pattern shown during playback, and
// the pass counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tone_player.h"
#include "support/virtual_clock.h"

namespace tovel {
namespace {

using testing::Micros;
using testing::VirtualClock;
using testing::VirtualTimer;

constexpr Micros kMs = 1000;

// Notes each tone with the virtual time it started at.
class RecordingGenerator : public ToneGenerator {
public:
    explicit RecordingGenerator(VirtualClock& clock) : clock_(clock) {}
    struct Tone {
        Micros at;
        int frequencyHz;
        int milliseconds;
        bool operator==(const Tone&) const = default;
    };
    bool available() const override { return hasOutput; }
    void playTone(int frequencyHz, int milliseconds) override {
        tones.push_back({clock_.now() / kMs, frequencyHz, milliseconds});
    }
    void stop() override { ++stops; }

    bool hasOutput = true;
    std::vector<Tone> tones;
    int stops = 0;

private:
    VirtualClock& clock_;
};

// The example pattern: two passes of 1000 Hz for 200 ms and 100 ms of silence,
// with a pause of 500 ms after each pass.
RogerBeepPattern example() {
    RogerBeepPattern p;
    p.repeatCount = 2;
    p.interval = 50;
    p.steps[0] = {100, 20};
    p.steps[1] = {0, 10};
    return p;
}

class TonePlayerTest : public ::testing::Test {
protected:
    TonePlayerTest() {
        player.playingChanged = [this](bool playing) { changes.push_back(playing); };
    }
    // Runs virtual time up to `at` milliseconds after the start.
    void runTo(Micros at) { clock.runFor(at * kMs - clock.now()); }

    VirtualClock clock;
    VirtualTimer timer{clock};
    RecordingGenerator generator{clock};
    RogerBeepPattern shown = example();
    TonePlayer player{timer, generator, [this]() -> const RogerBeepPattern& { return shown; }};
    std::vector<bool> changes;
};

TEST(ToneSchedule, TheExamplePlaysToneSilenceAndPauseTwice) {
    using K = ToneStep::Kind;
    const std::vector<ToneStep> pass{{K::kTone, 1000, 200}, {K::kSilence, 0, 100}, {K::kPause, 0, 500}};
    std::vector<ToneStep> twice = pass;
    twice.insert(twice.end(), pass.begin(), pass.end());
    EXPECT_EQ(playbackSchedule(example()), twice);

    // Tones below 50 Hz are silence; steps without a duration are skipped.
    RogerBeepPattern p;
    p.repeatCount = 1;
    p.steps[3] = {4, 5};
    p.steps[7] = {5, 1};
    p.steps[8] = {255, 0};
    EXPECT_EQ(playbackSchedule(p), (std::vector<ToneStep>{{K::kSilence, 0, 50}, {K::kTone, 50, 10}}));
}

TEST_F(TonePlayerTest, TheExamplePlaysInTimeAndEndsAfterTheSecondPause) {
    ASSERT_EQ(player.play(), TonePlayer::Start::kStarted);
    runTo(1599);
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(generator.tones, (std::vector<RecordingGenerator::Tone>{{0, 1000, 200}, {800, 1000, 200}}));
    runTo(1600);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    runTo(5000);
    EXPECT_EQ(generator.tones.size(), 2u);
}

TEST_F(TonePlayerTest, NothingToPlayOrNoSoundOutputStartsNothing) {
    struct Case {
        const char* name;
        bool steps;
        bool output;
        TonePlayer::Start start;
    };
    for (const Case& c : {Case{"all durations 0", false, true, TonePlayer::Start::kNothingToPlay},
                          Case{"no sound output", true, false, TonePlayer::Start::kNoSoundOutput}}) {
        shown = example();
        if (!c.steps) shown.steps = {};
        generator.hasOutput = c.output;
        EXPECT_EQ(player.play(), c.start) << c.name;
        EXPECT_FALSE(player.playing()) << c.name;
        EXPECT_TRUE(changes.empty()) << c.name;
        EXPECT_FALSE(timer.isActive()) << c.name;
    }
}

TEST_F(TonePlayerTest, StopEndsBeforeTheNextStepAndLetsTheToneFinish) {
    player.play();
    runTo(100);
    player.stop();
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    const int stopsBefore = generator.stops;
    runTo(3000);
    EXPECT_EQ(generator.tones.size(), 1u);
    EXPECT_EQ(generator.stops, stopsBefore);

    // Play starts again from the first step.
    player.play();
    runTo(3000 + 1600);
    EXPECT_EQ(generator.tones.size(), 3u);
    EXPECT_EQ(generator.tones[1].at, 3000);
}

TEST_F(TonePlayerTest, AnotherPatternShownDuringPlaybackGoesOnWithItsNextStep) {
    player.play();  // two passes and a pause of 500 ms, taken now
    runTo(100);
    RogerBeepPattern other;
    other.repeatCount = 1;
    other.interval = 0;
    other.steps[0] = {60, 10};
    other.steps[1] = {150, 10};
    other.steps[2] = {200, 10};
    shown = other;
    runTo(2000);
    EXPECT_EQ(generator.tones, (std::vector<RecordingGenerator::Tone>{
                                   {0, 1000, 200}, {200, 1500, 100}, {300, 2000, 100},  // rest of pass 1
                                   {900, 600, 100}, {1000, 1500, 100}, {1100, 2000, 100}}));  // pass 2
    EXPECT_FALSE(player.playing());
}

TEST_F(TonePlayerTest, PassCountsAbove256PlayUntilStopped) {
    struct Case {
        int passes;
        Micros endsAt;  // 0: still playing after 10 s
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{256, 2560}, Case{257, -1}, Case{1000, -1}}) {
        clock = VirtualClock{};
        changes.clear();
        shown = RogerBeepPattern{};
        shown.repeatCount = static_cast<int16_t>(c.passes);
        shown.steps[0] = {100, 1};  // one pass lasts 10 ms
        player.play();
        if (c.endsAt < 0) {
            runTo(10000);
            EXPECT_TRUE(player.playing()) << c.passes;
            player.stop();
            continue;
        }
        if (c.endsAt > 0) {
            runTo(c.endsAt - 1);
            EXPECT_TRUE(player.playing()) << c.passes;
            runTo(c.endsAt);
        }
        EXPECT_FALSE(player.playing()) << c.passes;
        EXPECT_EQ(changes, (std::vector<bool>{true, false})) << c.passes;
    }
}

}  // namespace
}  // namespace tovel
