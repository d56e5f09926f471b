/*
 * Drives the two leaves of a sliding train door through opening and closing runs and checks where
 * they stand frame by frame. A change of isOpen on the door flag makes the receiver start a run,
 * which moves both leaves while paxMove() reads true and leaves its outcome in openedLeft(). The
 * leaves are told apart by tag; they slide opposite ways along z and share the same shift along x.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DoorTestScene.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/train/doors/animators/ComplexSlideDoorReceiver.h"

using namespace engine;

namespace {

// A train model with a front leaf nested below an untagged part, a back leaf, and a receiver.
struct SlideDoorsTest : ::testing::Test {
    test::Harness h{doortest::Options()};
    GlobalDoorController* flag = GameObject::Create("DoorFlag")->AddComponent<GlobalDoorController>();
    GameObject* model = GameObject::Create("Model");
    Transform* front = Leaf("FrontLeaf", "lf_door", GameObject::Create("Body", model->transform())->transform());
    Transform* back = Leaf("BackLeaf", "lb_door", model->transform());
    Transform* plain = Leaf("Window", "Untagged", model->transform());
    ComplexSlideDoorReceiver* receiver = MakeReceiver(0.6f);

    Transform* Leaf(const char* name, const char* tag, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetTag(tag);
        return go->transform();
    }
    ComplexSlideDoorReceiver* MakeReceiver(float dist) {
        auto* r = model->AddComponent<ComplexSlideDoorReceiver>();
        r->doorOpenSpeed = 0.25f;
        r->sideMoveSpeed = 0.1f;
        r->dist = dist;
        return r;
    }
    // The front leaf's slide after each frame until the run ends.
    std::vector<float> FrontSlidePerFrame() {
        // Change the flag before calling this, because the first step has to start the run: if
        // paxMove() is false after it, the result is empty. The frame that ends the run is not
        // recorded, so a trace of four values takes five steps. The limit of 100 stops a run that
        // would not end.
        std::vector<float> out;
        for (int i = 0; i < 100; ++i) {
            h.Step();
            if (!receiver->paxMove()) break;
            out.push_back(front->localPosition().z);
        }
        return out;
    }
};

// The size check returns from this helper before the loop could index past a shorter trace; the
// calling test carries on after it.
void ExpectTrace(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "step " << i;
}

TEST_F(SlideDoorsTest, OpeningOvershootsOneStepAndClosingComesBackToTheStart) {
    h.Step();
    flag->isOpen = true;
    // Three steps out (0.75), one back: two steps out. A step is one frame at 32 frames a second.
    ExpectTrace(FrontSlidePerFrame(), {0.25f, 0.5f, 0.75f, 0.5f});
    EXPECT_TRUE(receiver->openedLeft());
    // The sideways shift is taken back along with the slide: three steps out and one back leave 2
    // * 0.1 = 0.2.
    EXPECT_NEAR(front->localPosition().x, 0.2f, 1e-5f);
    EXPECT_NEAR(back->localPosition().z, -0.5f, 1e-5f);
    EXPECT_NEAR(back->localPosition().x, 0.2f, 1e-5f);
    EXPECT_EQ(plain->localPosition(), Vector3(0, 0, 0));

    flag->isOpen = false;
    ExpectTrace(FrontSlidePerFrame(), {0.25f, 0.0f});
    EXPECT_FALSE(receiver->openedLeft());
    EXPECT_EQ(front->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(back->localPosition(), Vector3(0, 0, 0));
}

TEST_F(SlideDoorsTest, AWholeNumberOfStepsStillClosesFullyCycleAfterCycle) {
    // The distance is now exactly two steps of 0.25, and the opening trace ends on 0.5 without
    // going beyond it. Repeating the cycle would show an error that adds up from run to run.
    receiver->dist = 0.5f;
    h.Step();
    for (int cycle = 0; cycle < 3; ++cycle) {
        flag->isOpen = true;
        ExpectTrace(FrontSlidePerFrame(), {0.25f, 0.5f});
        flag->isOpen = false;
        ExpectTrace(FrontSlidePerFrame(), {0.25f, 0.0f});
    }
    EXPECT_EQ(front->localPosition(), Vector3(0, 0, 0));
}

TEST_F(SlideDoorsTest, FlagChangesDuringARunAreFollowedAfterIt) {
    h.Step();
    // One change during the run: the leaves open fully, then a second run closes them.
    flag->isOpen = true;
    h.Step();
    flag->isOpen = false;
    // With the step above this makes five frames: four that move the leaves and one that ends the
    // opening run. The closing run has not moved them yet.
    h.StepFrames(4);
    EXPECT_TRUE(receiver->openedLeft());
    EXPECT_NEAR(front->localPosition().z, 0.5f, 1e-5f);
    EXPECT_TRUE(h.StepUntil([&] { return !receiver->openedLeft() && !receiver->paxMove(); }, 20));
    EXPECT_EQ(front->localPosition(), Vector3(0, 0, 0));

    // Two changes during one run cancel out: no second run.
    flag->isOpen = true;
    h.Step();
    flag->isOpen = false;
    flag->isOpen = true;
    h.StepFrames(20);
    EXPECT_TRUE(receiver->openedLeft());
    EXPECT_NEAR(front->localPosition().z, 0.5f, 1e-5f);
}

TEST_F(SlideDoorsTest, DeactivatedModelFinishesItsRunAtOnce) {
    h.Step();
    flag->isOpen = true;
    h.Step();
    // Only one step out has been made, so the front leaf is at 0.25. No step follows the
    // deactivation: the slide has to reach 0.5 within this call.
    model->SetActive(false);
    EXPECT_FALSE(receiver->paxMove());
    EXPECT_TRUE(receiver->openedLeft());
    EXPECT_NEAR(front->localPosition().z, 0.5f, 1e-5f);
    model->SetActive(true);
    flag->isOpen = false;
    ExpectTrace(FrontSlidePerFrame(), {0.25f, 0.0f});
}

TEST_F(SlideDoorsTest, ReceiverThatCannotRunAPairMovesNothingAndWarns) {
    struct Case {
        const char* name;
        float step;
        bool frontTagged;
        const char* warning;
    } cases[] = {
        {"step not positive", 0.0f, true, "has no positive step"},
        {"no front leaf", 0.25f, false, "has no front leaf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness run{doortest::Options()};
        auto* door = GameObject::Create("DoorFlag")->AddComponent<GlobalDoorController>();
        GameObject* body = GameObject::Create("Model");
        Transform* f = Leaf("FrontLeaf", c.frontTagged ? "lf_door" : "Untagged", body->transform());
        Transform* b = Leaf("BackLeaf", "lb_door", body->transform());
        auto* r = body->AddComponent<ComplexSlideDoorReceiver>();
        r->doorOpenSpeed = c.step;
        r->sideMoveSpeed = 0.1f;
        r->dist = 0.6f;
        run.Step();
        EXPECT_TRUE(run.LogContains(LogLevel::Warning, c.warning)) << run.LogText();
        door->isOpen = true;
        run.StepFrames(3);
        // The open state still follows the flag, although no run took place and the leaves stayed
        // put.
        EXPECT_TRUE(r->openedLeft());
        EXPECT_FALSE(r->paxMove());
        EXPECT_EQ(f->localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(b->localPosition(), Vector3(0, 0, 0));
    }
}

}  // namespace
