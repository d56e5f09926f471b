/*
 * Averages the absolute channel differences of two buffers: {10, 20} against {13, 19} gives (3 +
 * 1) / 2 = 2.
 */
#include "support/Pixels.h"

#include <cstdlib>

namespace test {

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return d / static_cast<double>(a.size());
}

}  // namespace test
