// The example pattern rendered to a WAV file, measured from its samples: each
// tone's frequency and duration, and the silences between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/tone_samples.h"

namespace tovel {
namespace {

uint32_t Le(const std::vector<uint8_t>& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

// The samples of a 16-bit mono PCM WAV file; fails the test on any other file.
std::vector<int16_t> readWav(const std::vector<uint8_t>& file, int& sampleRate) {
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(Le(file, 4, 4), file.size() - 8);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(file, 20, 2), 1u);   // PCM
    EXPECT_EQ(Le(file, 22, 2), 1u);   // mono
    sampleRate = static_cast<int>(Le(file, 24, 4));
    EXPECT_EQ(Le(file, 28, 4), static_cast<uint32_t>(sampleRate * 2));
    EXPECT_EQ(Le(file, 34, 2), 16u);
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    const uint32_t bytes = Le(file, 40, 4);
    EXPECT_EQ(bytes + 44, file.size());
    std::vector<int16_t> samples;
    for (std::size_t at = 44; at + 1 < file.size(); at += 2) samples.push_back(static_cast<int16_t>(Le(file, at, 2)));
    return samples;
}

// A stretch of sound: where it starts and ends (ms) and its frequency (Hz).
struct Sound {
    double startMs;
    double endMs;
    double frequencyHz;
};

// Sounds are runs of non-zero samples; gaps shorter than 2 ms (a sine passing
// through zero) belong to the sound. The frequency comes from the rising zero
// crossings, placed between samples by interpolation.
std::vector<Sound> findSounds(const std::vector<int16_t>& s, int rate) {
    std::vector<Sound> sounds;
    const std::size_t bridge = static_cast<std::size_t>(rate / 500);
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t last = i;
        for (; i < s.size() && i - last <= bridge; ++i)
            if (s[i] != 0) last = i;
        std::vector<double> rising;
        for (std::size_t k = start; k < last; ++k)
            if (s[k] < 0 && s[k + 1] >= 0) rising.push_back(k + static_cast<double>(-s[k]) / (s[k + 1] - s[k]));
        const double frequency =
            rising.size() > 1 ? (rising.size() - 1) * rate / (rising.back() - rising.front()) : 0.0;
        sounds.push_back({start * 1000.0 / rate, (last + 1) * 1000.0 / rate, frequency});
        i = last + 1;
    }
    return sounds;
}

TEST(toneSamples, TheExamplePatternMeasuresAsPlayed) {
    RogerBeepPattern example;
    example.repeatCount = 2;
    example.interval = 50;
    example.steps[0] = {100, 20};
    example.steps[1] = {0, 10};
    int rate = 0;
    const auto samples = readWav(wavFile(scheduleSamples(playbackSchedule(example))), rate);
    ASSERT_EQ(rate, kToneSampleRate);
    EXPECT_NEAR(samples.size() * 1000.0 / rate, 1600.0, 0.1);

    // 1000 Hz from 0 to 200 ms and from 800 to 1000 ms; silence elsewhere.
    const auto sounds = findSounds(samples, rate);
    ASSERT_EQ(sounds.size(), 2u);
    const double starts[] = {0.0, 800.0};
    for (std::size_t k = 0; k < sounds.size(); ++k) {
        EXPECT_NEAR(sounds[k].startMs, starts[k], 5.0) << k;
        EXPECT_NEAR(sounds[k].endMs - sounds[k].startMs, 200.0, 5.0) << k;
        EXPECT_NEAR(sounds[k].frequencyHz, 1000.0, 10.0) << k;
    }
    // The tone fills its step: its level reaches the set amplitude.
    int peak = 0;
    for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, kToneAmplitude, kToneAmplitude / 100);
}

TEST(toneSamples, EveryOfferedFrequencyMeasuresWithinOnePercent) {
    for (int hz : {400, 730, 1000, 1570, 2550}) {
        const auto tone = toneSamples(hz, 100);
        EXPECT_EQ(tone.size(), static_cast<std::size_t>(kToneSampleRate / 10)) << hz;
        const auto sounds = findSounds(tone, kToneSampleRate);
        ASSERT_EQ(sounds.size(), 1u) << hz;
        EXPECT_NEAR(sounds[0].frequencyHz, hz, hz / 100.0) << hz;
        // Both ends fade from silence, so steps join without a click.
        EXPECT_LE(std::abs(tone.front()), 1) << hz;
        EXPECT_LE(std::abs(tone.back()), 1) << hz;
    }
}

}  // namespace
}  // namespace tovel
