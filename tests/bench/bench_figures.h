#pragma once
// Figures the benchmarks print.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "document/channel_table.h"
#include "document/session.h"
#include "freq/frequency.h"

namespace tovel::bench {

// The value below which a share p (0..1) of the values lie; 0 for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// How long step takes, in milliseconds.
inline double timeOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every channel 1..529 of the working document in use, each with an encode
// and a decode tone, in the band's raster.
inline void fillAllChannels(DocumentSession& session) {
    session.working.record.channelCount = 0;
    for (int n = 1; n <= kMaxChannels; ++n) {
        NewChannel(session.working, n, formatFixed(26.0 + 0.005 * (n % 800), 5), session.band);
        ChannelRecord& ch = session.working.slots[n - 1];
        ch.rxTone = static_cast<int16_t>(n % 265);
        ch.txTone = static_cast<int16_t>((n * 7) % 265);
    }
}

}  // namespace tovel::bench
