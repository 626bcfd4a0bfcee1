#pragma once
// Playing a roger-beep pattern so the user hears it before it goes to the
// radio. The player turns the pattern into steps (a tone, a silent wait, the
// pause after a pass) and runs them one after the other on a timer, so the
// windows stay usable while it plays; a tone generator of the platform
// sounds each tone.
#include <functional>
#include <optional>
#include <vector>

#include "base/timer.h"
#include "document/records.h"

namespace tovel {

// Sounds one tone at a time. playTone returns at once; the tone goes on for
// its duration unless stop() silences it.
class ToneGenerator {
public:
    virtual ~ToneGenerator() = default;
    // Whether there is a sound output to play on.
    virtual bool available() const = 0;
    virtual void playTone(int frequencyHz, int milliseconds) = 0;
    virtual void stop() = 0;
};

// Tones below this frequency are played as silence (tone code 0 is silence).
inline constexpr int kLowestAudibleHz = 50;

struct ToneStep {
    enum class Kind { kTone, kSilence, kPause };
    Kind kind = Kind::kTone;
    int frequencyHz = 0;  // kTone only
    int milliseconds = 0;
    bool operator==(const ToneStep&) const = default;
};

// Step `step` (0 ... 13) of a pattern as it plays: a tone of code × 10 Hz, or
// silence when that is below 50 Hz, for duration × 10 ms. Nothing for a step
// without duration, which is skipped.
std::optional<ToneStep> playedStep(const RogerBeepPattern& pattern, int step);

// Whether a pattern has a step to play.
bool hasPlayableStep(const RogerBeepPattern& pattern);

// Everything the player plays for a pattern that does not change meanwhile:
// repeatCount passes of its steps, each pass followed by the pause of interval
// × 10 ms. A count above 256 plays until stopped; here at most maxPasses
// passes are listed.
std::vector<ToneStep> playbackSchedule(const RogerBeepPattern& pattern, int maxPasses = 256);

// Runs playback on the timer. The number of passes and the pause are taken
// when playback starts; each step is read from the pattern that is current
// when it is due, so switching to another pattern during playback goes on with
// the next step of that pattern.
class TonePlayer {
public:
    TonePlayer(Timer& timer, ToneGenerator& generator, std::function<const RogerBeepPattern&()> currentPattern);
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;

    enum class Start { kStarted, kNothingToPlay, kNoSoundOutput };
    // Starts playing the current pattern, from the beginning when it was
    // already playing. A pattern without a step to play does nothing.
    Start play();
    // Playback ends before its next step; a tone that is sounding finishes.
    void stop();
    bool playing() const { return playing_; }

    // Called when playing() changes (the play button is disabled while it holds).
    std::function<void(bool playing)> playingChanged;

private:
    enum class Phase { kStep, kPause };
    void nextStep();
    void onTimer();
    void finish();

    Timer& timer_;
    ToneGenerator& generator_;
    std::function<const RogerBeepPattern&()> currentPattern_;
    bool playing_ = false;
    Phase phase_ = Phase::kStep;
    int passes_ = 0;    // taken at the start
    int pauseMs_ = 0;   // taken at the start
    int passCount_ = 0; // counts 0 ... 256, then starts again at 0
    int nextIndex_ = 0; // the step of the pass to look at next
    bool passPlayed_ = false;
};

}  // namespace tovel
