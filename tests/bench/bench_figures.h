#pragma once
// Figures the benchmarks print.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace tovel::bench {

// The value below which a share p (0..1) of the values lie; 0 for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace tovel::bench
