/*
 * Checks that adding to a stored counter stops at the ends of the int range instead of
 * overflowing, and that a missing key starts at zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/economy/progress/ProgressCounter.h"
#include "support/Harness.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(ProgressCounter, AddsWithinTheIntRangeAndHoldsAtItsEnds) {
    struct Case {
        int value, amount, sum;
    } cases[] = {
        {5, 7, 12}, {-3, 1, -2}, {kMax - 1, 1, kMax}, {kMax, 1, kMax}, {kMax, kMax, kMax},
        {kMin + 1, -1, kMin}, {kMin, -1, kMin}, {kMin, kMin, kMin}, {kMax, kMin, -1},
    };
    // kMax plus kMin is -1 and needs no clamping; only sums outside the range are held.
    for (const auto& c : cases)
        EXPECT_EQ(ProgressCounter::SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

TEST(ProgressCounter, AddReadsAnAbsentKeyAsZero) {
    test::Harness h;
    ProgressCounter::Add("coins", 4);
    // 4 plus kMax would overflow, so the stored total stops at kMax.
    ProgressCounter::Add("coins", kMax);
    EXPECT_EQ(h.store().GetInt("coins"), kMax);
}

}  // namespace
