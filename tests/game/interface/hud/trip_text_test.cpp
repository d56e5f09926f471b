#include <gtest/gtest.h>

#include <climits>

#include "game/interface/hud/TripText.h"
#include "support/Harness.h"

namespace {

// The displays' own tests see small positive figures only; a reversing train shows a negative
// speed and a stale treadmill a negative distance, and no figure may be cut short.
TEST(TripText, FiguresKeepTheirSignAndEveryDigit) {
    test::Harness h;
    TripText trip(18);
    trip.LoadWords();
    struct Case {
        int value;
        const char* speed;
        const char* nextCity;
    } cases[] = {
        {0, "Speed: 0 km/h", "Next city in: 0 km"},
        {-12, "Speed: -12 km/h", "Next city in: -12 km"},
        {INT_MAX, "Speed: 2147483647 km/h", "Next city in: 2147483647 km"},
        {INT_MIN, "Speed: -2147483648 km/h", "Next city in: -2147483648 km"},
    };
    for (const auto& c : cases) {
        trip.Clear();
        trip.AppendSpeed(c.value);
        EXPECT_EQ(trip.text(), c.speed);
        trip.Clear();
        trip.AppendNextCity(c.value);
        EXPECT_EQ(trip.text(), c.nextCity);
    }
}

}  // namespace
