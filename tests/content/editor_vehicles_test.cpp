#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/data/Catalogue.h"
#include "game/train/CarMoveManager.h"
#include "support/EditorScene.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// The train editor couples by one rule: the first carriage at the train's origin, each next one
// a carriage length behind the one before. Every editor locomotive followed by every pair of
// editor carriages, placed by that rule, must stand bumper to bumper without overlapping.
TEST(EditorVehicles, EveryLocomotiveAndCarriagePairCouplesWithoutOverlap) {
    test::Harness h;
    Runtime::Scope scope(h.rt());
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    const auto& db = SO::Catalogue::Current().trains;
    std::vector<const Template*> carriages = db.RedactorCars;
    carriages.insert(carriages.end(), db.AdditionalCars.begin(), db.AdditionalCars.end());
    carriages.push_back(db.BaggageCar);
    carriages.push_back(db.DiningCar);
    for (const Template* loco : db.RedactorLocomotives) {
        for (const Template* first : carriages) {
            for (const Template* second : carriages) {
                SCOPED_TRACE(loco->name + " + " + first->name + " + " + second->name);
                auto* train = GameObject::Create("train");
                GameObject* l = Instantiate(*loco, train->transform(), true);
                GameObject* a = Instantiate(*first, train->transform(), true);
                a->transform()->SetLocalPosition({0, 0, 0});
                GameObject* b = Instantiate(*second, train->transform(), true);
                b->transform()->SetLocalPosition({0, 0, a->GetComponent<CarMoveManager>()->carriageLength});
                EXPECT_TRUE(l->GetComponent<CarMoveManager>()->isLocomotive);
                EXPECT_EQ(test::Overlap({l, a, b}), "");
                EXPECT_FLOAT_EQ(test::SpanOf(l).back, test::SpanOf(a).front);
                EXPECT_FLOAT_EQ(test::SpanOf(a).back, test::SpanOf(b).front);
                Destroy(train);
            }
        }
        h.Step();
    }
}

}  // namespace
