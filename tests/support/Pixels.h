#pragma once
#include <cstdint>
#include <vector>

namespace test {

// The mean difference of two pictures' channel values, 0 for the same pixels (the two must be of
// one size and layout).
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

}  // namespace test
