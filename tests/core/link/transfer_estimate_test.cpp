// The time a transfer still needs, from the blocks done since its pass began.
#include <gtest/gtest.h>

#include "link/transfer_estimate.h"

namespace tovel {
namespace {

struct EstimateCase {
    const char* name;
    int done;
    int count;
    int64_t elapsedMs;
    std::optional<int> secondsLeft;
};

// Each case is traced through the estimate. For example, 352 of 704 blocks in 15,000 ms leaves 352
// blocks at the same pace, so 15 s. With 703 of 704 blocks in 30,000 ms, the last block needs
// about 43 ms, which rounds up to 1 s. With 10 blocks in 3,600,000,000 ms, 694 blocks remain at
// 360,000,000 ms each, which gives 249,840,000 s; that product does not fit in 32 bits.
TEST(TransferEstimate, FollowsThePaceOfTheBlocksDone) {
    const EstimateCase cases[] = {
        {"too few blocks to tell", kEstimateAfterBlocks - 1, 704, 2'000, std::nullopt},
        {"first estimate", kEstimateAfterBlocks, 10, 1'000, 1},
        {"half done takes as long again", 352, 704, 15'000, 15},
        {"part of a second left rounds up", 703, 704, 30'000, 1},
        {"all done", 704, 704, 30'000, 0},
        {"a long, slow pass does not overflow", 10, 704, 3'600'000'000LL, 249'840'000},
        {"no time measured", 296, 704, 0, std::nullopt},
        {"more done than there are", 705, 704, 30'000, std::nullopt},
        {"no blocks at all", 0, 0, 1'000, std::nullopt},
    };
    // The case name is printed with any mismatch, so a failure names its case.
    for (const EstimateCase& c : cases)
        EXPECT_EQ(transferSecondsLeft(c.done, c.count, c.elapsedMs), c.secondsLeft) << c.name;
}

}  // namespace
}  // namespace tovel
