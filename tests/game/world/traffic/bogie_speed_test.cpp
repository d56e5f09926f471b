/*
 * Checks that a bogie placed under a traffic train turns its wheel by that train's speed, which
 * the test sets by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/train/BogieUniversalController.h"
#include "game/world/traffic/BotGenerator.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(TrafficTrainBogies, TurnWithTheTrafficTrainsSpeed) {
    test::Harness h;
    h.rt().BeginConstruction();
    auto* root = GameObject::Create("traffic train");
    auto* bot = root->AddComponent<BotGenerator>();
    bot->SetEnabled(false);  // only its speed matters here, not its spawning
    auto* bogieObject = GameObject::Create("bogie", root->transform());
    auto* wheel = GameObject::Create("wheel", bogieObject->transform());
    auto* bogie = bogieObject->AddComponent<BogieUniversalController>();
    bogie->frontWheel = wheel;
    bogie->rotationMultiplier = 10;
    h.rt().EndConstruction();
    h.Step();
    // Tests false once the component is destroyed, so the assertion below can tell whether the
    // bogie survived the step.
    Ref<BogieUniversalController> alive(bogie);
    bot->speed = -2;
    h.Step();
    ASSERT_TRUE(alive) << "a bogie under a traffic train keeps its speed source";
    // The turn is negative but the angle reads within 0 to 360: a frame of 0.02 s would turn it by
    // -0.4 and read 359.6.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().x, 360 - 2 * 10 * h.frameDt(), 1e-3);
}

}  // namespace
