#pragma once
// How long a memory transfer still needs, from the pace of the blocks done
// since the pass began (a restart or the verification begins a new pass).
#include <cstdint>
#include <optional>

namespace tovel {

// No estimate before this many blocks: the first blocks carry the handshake
// and the radio's checks, which later blocks do not repeat.
inline constexpr int kEstimateAfterBlocks = 5;

// The whole seconds still needed (rounded up) for blockCount - blocksDone
// blocks at the pace of blocksDone blocks in elapsedMs; nothing before
// kEstimateAfterBlocks blocks, without a measurable time, or when the counts
// make no sense (more done than there are).
std::optional<int> transferSecondsLeft(int blocksDone, int blockCount, int64_t elapsedMs);

}  // namespace tovel
