/*
 * Projects the whole seconds a transfer still needs from the average time per block so far.
 */
#include "link/transfer_estimate.h"

#include <algorithm>
#include <limits>

namespace tovel {

std::optional<int> transferSecondsLeft(int blocksDone, int blockCount, int64_t elapsedMs) {
    if (blocksDone < kEstimateAfterBlocks || blocksDone > blockCount || elapsedMs <= 0) return std::nullopt;
    const int64_t remaining = blockCount - blocksDone;
    const int64_t divisor = int64_t{blocksDone} * 1000;
    // This is ceiling division in 64 bits: 7 blocks in 3000 ms with 93 left gives (279000 + 6999)
    // / 7000 = 40 seconds.
    const int64_t seconds = (elapsedMs * remaining + divisor - 1) / divisor;
    return static_cast<int>(std::min<int64_t>(seconds, std::numeric_limits<int>::max()));
}

}  // namespace tovel
