/*
 * Covers three separate pieces of interface behaviour: turning a preview by dragging, the word
 * list for user names, and a button locked by distance. The drag tests queue a touch event, step
 * one frame so the input system takes it in, then update the drag with a chosen frame time. The
 * other two build their component in a fresh harness and check its answer or its button and
 * caption.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/economy/cloud/CloudUI.h"
#include "game/interface/PreviewDrag.h"
#include "support/Harness.h"

namespace {

struct Drag : ::testing::Test {
    test::Harness h;
    PreviewDrag drag;
    PreviewDrag::Tuning tuning;  // 0.5 per pixel, smoothing 15, friction 5

    // One frame of input, then the drag's update for it.
    void Frame(float dt = 0.02f) {
        // The step comes first, so that the touch event queued before it is visible to the update.
        h.Step();
        engine::Runtime::Scope scope(h.rt());
        drag.Update(dt, tuning);
    }
    void Finger(void (engine::InputSystem::*event)(int, engine::Vector2), float x) {
        engine::Runtime::Scope scope(h.rt());
        (engine::InputSystem::Current().*event)(1, {x, 300});
    }
};

TEST_F(Drag, HundredPixelsRightTurnsMinusFiftyAndCoastsAfterRelease) {
    Finger(&engine::InputSystem::TouchDown, 400);
    Frame();
    for (float x : {425.0f, 450.0f, 475.0f, 500.0f}) {
        Finger(&engine::InputSystem::TouchMove, x);
        Frame();
    }
    // From 400 to 500 is 100 pixels; at 0.5 per pixel, with the sign reversed, that gives -50.
    EXPECT_FLOAT_EQ(drag.target, -50.0f);
    EXPECT_LT(drag.velocity, 0.0f);
    Finger(&engine::InputSystem::TouchUp, 500);
    Frame();
    Frame();
    float released = drag.target;
    Frame();
    EXPECT_LT(drag.target, released);  // still turning the same way
    EXPECT_LT(drag.current, 0.0f);
}

TEST_F(Drag, AZeroFrameTimeChangesNothing) {
    Finger(&engine::InputSystem::TouchDown, 400);
    Frame();
    Finger(&engine::InputSystem::TouchMove, 450);
    // With no time passed there is no speed to derive, so the 50-pixel move must leave target and
    // velocity at zero.
    Frame(0);
    EXPECT_EQ(drag.target, 0.0f);
    EXPECT_EQ(drag.velocity, 0.0f);
    Finger(&engine::InputSystem::TouchMove, 460);
    Frame();
    EXPECT_TRUE(std::isfinite(drag.velocity));
}

TEST_F(Drag, TheTargetStaysInItsRange) {
    drag.minTarget = -800;
    drag.maxTarget = 200;
    Finger(&engine::InputSystem::TouchDown, 2000);
    Frame();
    Finger(&engine::InputSystem::TouchMove, 0);  // 1000 units up in one frame
    Frame();
    Finger(&engine::InputSystem::TouchUp, 0);
    for (int i = 0; i < 100; ++i) Frame();
    // Moving 2000 pixels left would give 1000, so the target is held at 200, and 100 frames of
    // coasting must not carry it past that.
    EXPECT_FLOAT_EQ(drag.target, 200.0f);
    EXPECT_LE(drag.current, 200.0f);
}

// Ordinary names that hold short rude pieces by accident must pass the word list.
TEST(UsernameWords, OrdinaryNamesPassAndListedWordsFailInAnyCase) {
    test::Harness h;
    engine::Runtime::Scope scope(h.rt());
    auto* screens = engine::GameObject::Create("ui")->AddComponent<Cloud::CloudUI>();
    // The exact size is pinned, so adding or removing a word means changing this number too.
    EXPECT_EQ(screens->badWords().size(), 43u);
    for (const auto& w : screens->badWords()) {
        EXPECT_GE(w.size(), 3u);
        EXPECT_LE(w.size(), 7u);
    }
    for (const char* name : {"Cassandra", "scunthorpe", "Dickens", "peacock", "therapist", "grape_juice", "Sussex",
                             "skillful", "Nazir", "raccoon", "analyst", "document", "title_1", "Tsukasa", "pakistan",
                             "crisis", "scrapyard", "Hancock", "passenger", "cucumber", "thorny", "Huyen", "debate",
                             "spicer", "vandyke", "shipping", "Mississippi", "Essex_rail", "hello_kitty"})
        EXPECT_TRUE(screens->CheckUsernameBadWords(name)) << name;
    // Listed words are found inside longer names and whatever their case.
    for (const char* name : {"xXBlyatXx", "MURDERer", "driver_1488", "Pidor_42"})
        EXPECT_FALSE(screens->CheckUsernameBadWords(name)) << name;
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/shop/KmButtonInteractableCheck.h"

namespace {

TEST(DistanceLock, LocksBelowTheDistanceEvenIfReenabledMeanwhile) {
    struct Row {
        int km;
        bool usable;
        const char* caption;
    } rows[] = {{120, false, "120 / 500 km"}, {499, false, "499 / 500 km"}, {500, true, "Multiplayer"}};
    for (const auto& r : rows) {
        test::Harness h;
        engine::Runtime::Scope scope(h.rt());
        h.store().SetInt("km", r.km);
        auto* go = engine::GameObject::Create("Locked");
        auto* button = go->AddComponent<engine::Button>();
        auto* label = engine::GameObject::Create("Caption", go->transform())->AddComponent<engine::TextLabel>();
        label->SetText("Multiplayer");
        // The distance is set before the first step, so the check does not run with another limit.
        go->AddComponent<KmButtonInteractableCheck>()->minKM = 500;
        h.Step();
        // Stands for other code enabling the button. The lock has to return within 0.3 seconds
        // below 500 km, so checking once at the start would not do.
        button->SetInteractable(true);
        h.StepSeconds(0.3f);
        // The limit itself is enough: 499 stays locked and shows its progress, while 500 is usable
        // and keeps its caption.
        EXPECT_EQ(button->interactable(), r.usable) << r.km;
        EXPECT_EQ(label->text(), r.caption) << r.km;
    }
}

}  // namespace
