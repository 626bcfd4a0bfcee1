/*
 * Plays the current roger-beep pattern step by step with a Timer and a ToneGenerator. playedStep
 * turns a stored step into a tone or a silence lasting duration × 10 ms, and playbackSchedule
 * lists a whole playback in advance. TonePlayer plays it live: play resets the counters, nextStep
 * starts the next step's timer, and onTimer either continues the pass or, after the pause, counts
 * the pass and starts another or finishes. The pattern is fetched again at each step, so edits
 * show in later steps, while passes_ and pauseMs_ are fixed by play.
 */
#include "features/tone_player.h"

#include <algorithm>

namespace tovel {
namespace {

// The pass counter of a playback counts up to 256 and then starts again at 0,
// so a count above 256 is never reached.
constexpr int kPassCounterWrap = 256;

}  // namespace

std::optional<ToneStep> playedStep(const RogerBeepPattern& pattern, int step) {
    if (step < 0 || step >= kRogerBeepSteps) return std::nullopt;
    const RogerBeepStep& s = pattern.steps[static_cast<std::size_t>(step)];
    if (s.duration <= 0) return std::nullopt;
    // Tone 40 plays 400 Hz and duration 25 lasts 250 ms; codes below kLowestAudibleHz play as
    // silence of the same length.
    const int frequency = s.tone * 10;
    const int milliseconds = s.duration * 10;
    if (frequency >= kLowestAudibleHz) return ToneStep{ToneStep::Kind::kTone, frequency, milliseconds};
    return ToneStep{ToneStep::Kind::kSilence, 0, milliseconds};
}

bool hasPlayableStep(const RogerBeepPattern& pattern) {
    for (int s = 0; s < kRogerBeepSteps; ++s)
        if (playedStep(pattern, s)) return true;
    return false;
}

std::vector<ToneStep> playbackSchedule(const RogerBeepPattern& pattern, int maxPasses) {
    std::vector<ToneStep> schedule;
    if (!hasPlayableStep(pattern) || pattern.repeatCount <= 0) return schedule;
    // Repeat counts above 256 play maxPasses, matching the wrapping counter in onTimer; otherwise
    // repeatCount 3 with maxPasses 10 plays 3 passes.
    const int passes = pattern.repeatCount > kPassCounterWrap ? maxPasses : std::min<int>(pattern.repeatCount, maxPasses);
    const int pause = std::max(0, pattern.interval * 10);
    for (int pass = 0; pass < passes; ++pass) {
        for (int s = 0; s < kRogerBeepSteps; ++s)
            if (auto step = playedStep(pattern, s)) schedule.push_back(*step);
        // The pause follows every pass, the last one included.
        if (pause > 0) schedule.push_back({ToneStep::Kind::kPause, 0, pause});
    }
    return schedule;
}

TonePlayer::TonePlayer(Timer& timer, ToneGenerator& generator,
                       std::function<const RogerBeepPattern&()> currentPattern)
    : timer_(timer), generator_(generator), currentPattern_(std::move(currentPattern)) {
    // The destructor clears this callback, so the timer never calls into a destroyed player.
    timer_.setCallback([this] { onTimer(); });
}

TonePlayer::~TonePlayer() {
    timer_.stop();
    timer_.setCallback(nullptr);
    generator_.stop();
}

TonePlayer::Start TonePlayer::play() {
    const RogerBeepPattern& pattern = currentPattern_();
    if (!hasPlayableStep(pattern)) return Start::kNothingToPlay;
    if (!generator_.available()) return Start::kNoSoundOutput;
    // A tone left sounding by an earlier playback gives way to the new one.
    generator_.stop();
    timer_.stop();
    passes_ = pattern.repeatCount;
    pauseMs_ = std::max(0, pattern.interval * 10);
    passCount_ = 0;
    nextIndex_ = 0;
    passPlayed_ = false;
    playing_ = true;
    if (playingChanged) playingChanged(true);
    // A pass count of zero or less still reports kStarted, signalling playingChanged(true) and
    // then false at once.
    if (passes_ <= 0) finish();
    else nextStep();
    return Start::kStarted;
}

void TonePlayer::stop() {
    if (playing_) finish();
}

void TonePlayer::nextStep() {
    const RogerBeepPattern& pattern = currentPattern_();
    for (int s = nextIndex_; s < kRogerBeepSteps; ++s) {
        const auto step = playedStep(pattern, s);
        if (!step) continue;
        nextIndex_ = s + 1;
        passPlayed_ = true;
        // A silent step only runs the timer for its duration; the generator stays quiet.
        if (step->kind == ToneStep::Kind::kTone) generator_.playTone(step->frequencyHz, step->milliseconds);
        phase_ = Phase::kStep;
        timer_.start(step->milliseconds);
        return;
    }
    // A pass that found nothing to play and has no pause would only spin.
    if (!passPlayed_ && pauseMs_ == 0) return finish();
    phase_ = Phase::kPause;
    timer_.start(pauseMs_);
}

void TonePlayer::onTimer() {
    if (!playing_) return;
    if (phase_ == Phase::kStep) return nextStep();
    // The counter wraps from 256 to 0, so a passes_ above 256 is never reached and playback
    // continues until stop. With passes_ 3, the third pause ends the playback.
    passCount_ = passCount_ == kPassCounterWrap ? 0 : passCount_ + 1;
    if (passCount_ >= passes_) return finish();
    nextIndex_ = 0;
    passPlayed_ = false;
    nextStep();
}

void TonePlayer::finish() {
    timer_.stop();
    playing_ = false;
    if (playingChanged) playingChanged(false);
}

}  // namespace tovel
