/*
 * Checks how a flag and an id are turned into a vehicle template, and for locomotives also into
 * performance data, from a small catalogue. One table walks the id ranges and their order of
 * precedence; a second test takes pieces out of the catalogue. In both, a request that cannot be
 * met yields no value and a warning, not a failure.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/world/editors/RedactorCarriageResolver.h"
#include "support/Harness.h"

namespace {

// A small catalogue whose templates are told apart by name; nothing is instantiated.
struct Fixture {
    // The catalogue holds pointers to these members, so a copy of the fixture would still refer to
    // the templates of the one it was copied from.
    engine::Template loc0{"loc0", {}}, loc1{"loc1", {}};
    SO::TrainData perf0, perf1;
    engine::Template car0{"car0", {}}, car1{"car1", {}}, car2{"car2", {}};
    engine::Template baggage{"baggage", {}}, dining{"dining", {}};
    engine::Template extraA{"extraA", {}}, extraB{"extraB", {}};
    SO::TrainsDB db;

    Fixture() {
        db.RedactorLocomotives = {&loc0, &loc1};
        db.LocomotiveOrderedHolders = {&perf0, &perf1};
        db.RedactorCars = {&car0, &car1, &car2};
        db.BaggageCar = &baggage;
        db.DiningCar = &dining;
        db.AdditionalCars = {&extraA, &extraB};
        // Ids pair with AdditionalCars by position: 2001 gives extraA and 2004 gives extraB, so
        // the ids may have gaps and 2500 finds nothing.
        db.AdditionalCarIndexes = {2001, 2004};
    }
};

TEST(RedactorCarriageResolver, PicksTheCatalogueVehicleInTheDocumentedOrder) {
    struct Case {
        bool isLoc;
        int32_t id;
        const char* prefab;      // null: skipped
        int performance;         // index into the holders, -1 for none
    };
    const std::vector<Case> cases = {
        {true, 1001, "baggage", -1},  // the baggage and dining ids win over the flag
        {false, 1001, "baggage", -1},
        {true, 1002, "dining", -1},
        {false, 1002, "dining", -1},
        {true, 0, "loc0", 0},
        {true, 1, "loc1", 1},
        {true, 2, nullptr, -1},
        {true, -1, nullptr, -1},
        {true, 2001, nullptr, -1},  // a locomotive id is never an additional car
        {false, 2001, "extraA", -1},
        {false, 2004, "extraB", -1},
        {false, 2500, nullptr, -1},
        {false, 0, "car0", -1},
        {false, 2, "car2", -1},
        {false, 3, nullptr, -1},
        {false, -7, nullptr, -1},
        {false, 2000, nullptr, -1},  // not above 2000, so an (absent) RedactorCars index
        {false, std::numeric_limits<int32_t>::max(), nullptr, -1},
        {true, std::numeric_limits<int32_t>::min(), nullptr, -1},
    };
    test::Harness h;
    Fixture f;
    SO::TrainData* holders[] = {&f.perf0, &f.perf1};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isLoc ? "locomotive " : "carriage ") + std::to_string(c.id));
        // Cleared for each case, because a success must leave the log empty and a warning from an
        // earlier case would break that.
        h.rt().logCapture().Clear();
        auto r = RedactorCarriageResolver::Resolve(f.db, RedactorCarriageData(c.isLoc, c.id, 0.0f));
        if (!c.prefab) {
            EXPECT_FALSE(r.has_value());
            EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, std::to_string(c.id))) << h.LogText();
            continue;
        }
        ASSERT_TRUE(r.has_value()) << h.LogText();
        ASSERT_NE(r->prefab, nullptr);
        EXPECT_EQ(r->prefab->name, c.prefab);
        // Only a locomotive carries performance data, taken at the same index as its model; cars
        // and the special ids 1001 and 1002 give null.
        EXPECT_EQ(r->performance, c.performance < 0 ? nullptr : holders[c.performance]);
        EXPECT_TRUE(h.rt().logCapture().Lines().empty()) << h.LogText();
    }
}

TEST(RedactorCarriageResolver, SkipsWhatAnIncompleteCatalogueCannotSupply) {
    test::Harness h;
    Fixture f;
    f.db.BaggageCar = nullptr;
    f.db.LocomotiveOrderedHolders.pop_back();  // locomotive 1 has a model but no performance
    f.db.AdditionalCarIndexes.push_back(2007);  // listed, but no car at that position
    f.db.RedactorCars[1] = nullptr;
    for (auto [isLoc, id] : std::vector<std::pair<bool, int32_t>>{{false, 1001}, {true, 1}, {false, 2007}, {false, 1}}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(RedactorCarriageResolver::Resolve(f.db, RedactorCarriageData(isLoc, id, 0.0f)).has_value());
    }
    // One warning for each of the four requests, so none is dropped silently or reported twice.
    EXPECT_EQ(h.rt().logCapture().Count(engine::LogLevel::Warning), 4u) << h.LogText();
    // Locomotive 0 still has both its model and its holder, so the gaps elsewhere must not affect
    // it.
    EXPECT_EQ(RedactorCarriageResolver::Resolve(f.db, RedactorCarriageData(true, 0, 0.0f))->prefab, &f.loc0);
}

}  // namespace
