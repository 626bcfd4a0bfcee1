#pragma once
// The sound of the tones: 16-bit mono samples of a sine with short fades at
// both ends, so that steps follow each other without a click. The platform's
// tone generator plays these samples; a WAV file of a whole playback holds
// the same samples, so a developer can listen to a pattern without a radio.
#include <cstdint>
#include <vector>

#include "features/tone_player.h"

namespace tovel {

inline constexpr int kToneSampleRate = 44100;
inline constexpr int kToneAmplitude = 16000;  // about half of full scale
inline constexpr int kToneFadeMs = 5;         // at most a quarter of the tone at each end

// The number of samples that last milliseconds.
int sampleCount(int milliseconds, int sampleRate);

// A tone of frequencyHz for milliseconds.
std::vector<int16_t> toneSamples(int frequencyHz, int milliseconds, int sampleRate = kToneSampleRate);

// A schedule one step after the other: tones sound, silences and pauses are zeros.
std::vector<int16_t> scheduleSamples(const std::vector<ToneStep>& schedule, int sampleRate = kToneSampleRate);

// A WAV file (RIFF, PCM, 16-bit, mono) holding the samples.
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate = kToneSampleRate);

}  // namespace tovel
