/*
 * Turns tone schedules into 16-bit mono PCM samples and wraps them in a WAV file. toneSamples
 * builds one sine tone with a raised-cosine fade at each end, and scheduleSamples appends those
 * tones and runs of zeros for silences and pauses, in schedule order. wavFile writes a 44-byte
 * RIFF header and then every sample little-endian. sampleCount is the single conversion from
 * milliseconds to samples that all of them use.
 */
#include "features/tone_samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace tovel {
namespace {

// Writes the low `bytes` bytes of value, least significant first: 16 written with 4 bytes gives 10
// 00 00 00.
void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

// Multiplies in 64 bits before dividing so long durations cannot overflow int, and truncates: 10
// ms at 44100 Hz gives 441 samples, 1 ms gives 44 (44.1 cut). Zero or negative inputs give no
// samples.
int sampleCount(int milliseconds, int sampleRate) {
    if (milliseconds <= 0 || sampleRate <= 0) return 0;
    return static_cast<int>(static_cast<long long>(milliseconds) * sampleRate / 1000);
}

std::vector<int16_t> toneSamples(int frequencyHz, int milliseconds, int sampleRate) {
    const int count = sampleCount(milliseconds, sampleRate);
    std::vector<int16_t> samples(static_cast<std::size_t>(count), 0);
    // A frequency of 0 or below gives zeros for the full length.
    if (frequencyHz <= 0) return samples;
    // A raised-cosine fade at each end.
    const int fade = std::min(sampleCount(kToneFadeMs, sampleRate), count / 4);
    // Phase advance per sample in radians. The fade is 220 samples at 44100 Hz (5 ms), but count /
    // 4 for tones shorter than 880 samples.
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (int n = 0; n < count; ++n) {
        double gain = 1.0;
        // edge is the distance to the nearer end, so the gain rises from 0 at both end samples.
        // When fade is 0 (fewer than 4 samples) edge < fade never holds and the division by fade
        // is never reached.
        const int edge = std::min(n, count - 1 - n);
        if (edge < fade) gain = 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
        samples[static_cast<std::size_t>(n)] =
            static_cast<int16_t>(std::lround(kToneAmplitude * gain * std::sin(step * n)));
    }
    return samples;
}

std::vector<int16_t> scheduleSamples(const std::vector<ToneStep>& schedule, int sampleRate) {
    std::vector<int16_t> samples;
    for (const ToneStep& step : schedule) {
        if (step.kind == ToneStep::Kind::kTone) {
            const auto tone = toneSamples(step.frequencyHz, step.milliseconds, sampleRate);
            samples.insert(samples.end(), tone.begin(), tone.end());
        } else {
            // Silences and pauses alike append zeros of their length.
            samples.resize(samples.size() + static_cast<std::size_t>(sampleCount(step.milliseconds, sampleRate)), 0);
        }
    }
    return samples;
}

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr int kChannels = 1;
    constexpr int kBytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the format chunk with its
    // header (24) and the data header (8) make 36, plus the data.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);  // size of the format chunk
    putLe(out, 1, 2);   // PCM
    putLe(out, kChannels, 2);
    putLe(out, static_cast<uint32_t>(sampleRate), 4);
    // Byte rate: 44100 × 1 × 2 = 88200 at the default rate.
    putLe(out, static_cast<uint32_t>(sampleRate * kChannels * kBytesPerSample), 4);
    putLe(out, kChannels * kBytesPerSample, 2);
    putLe(out, 16, 2);  // bits per sample
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    // Samples are written as two's complement: -1 gives FF FF.
    for (int16_t sample : samples) putLe(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace tovel
