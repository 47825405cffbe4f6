// The figure below which a share Q of the values lie (0.5 the median, 1 the largest); 0 for none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

inline double Quantile(std::vector<double> Values, double Q) {
    if (Values.empty()) {
        return 0;
    }
    std::sort(Values.begin(), Values.end());
    const auto at = static_cast<std::size_t>(Q * static_cast<double>(Values.size() - 1) + 0.5);
    return Values[at];
}
