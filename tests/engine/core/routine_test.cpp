/*
 * Checks how coroutines started on a component are resumed, paused, nested and ended by the frame
 * loop. Worker holds one routine per kind of wait, and these write to its log, often with the
 * frame number. Tests start a routine, step the harness and compare the log, so both the order of
 * the lines and the frame in which they appear are checked. Stopping a routine keeps its place,
 * whereas destroying the component's object ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class Worker : public Component {
public:
    std::vector<std::string> log;
    // Keeps the handle so that a test can stop a routine and later start the same one again.
    Routine stored;

    Routine Frames() {
        log.push_back("begin f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("after frame f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("end f" + std::to_string(Time::frameCount()));
    }
    // Taking name by value puts a copy in the coroutine's own frame, where it is still valid after
    // the wait.
    Routine Child(std::string name) {
        log.push_back(name + " in");
        co_await NextFrame();
        log.push_back(name + " out");
    }
    Routine Parent() {
        log.push_back("parent in");
        co_await Child("child1");
        log.push_back("between");
        co_await Child("child2");
        log.push_back("parent out");
    }
    Routine Counter() {
        // The counter i lives in the suspended coroutine, so a restarted routine goes on counting
        // and does not begin at 0 again. The loop has no end, so the routine runs until it is
        // stopped.
        for (int i = 0;; ++i) {
            log.push_back(std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Timed() {
        co_await Seconds(0.1f);
        log.push_back("scaled at " + std::to_string(Time::frameCount()));
    }
    Routine RealTimed() {
        co_await RealSeconds(0.1f);
        log.push_back("real at " + std::to_string(Time::frameCount()));
    }
    Routine Fixed() {
        co_await NextFixedStep();
        // Logs 1 if deltaTime reports the fixed step at this point. WaitKinds halves the time
        // scale, which makes a frame's delta 0.01 against a fixed 0.02, so the two can be told
        // apart.
        log.push_back("fixed, in fixed step: " + std::to_string(Time::deltaTime() == Time::fixedDeltaTime()));
    }
    // The pointer is read again at each check of the condition, so the flag must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until at " + std::to_string(Time::frameCount()));
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine boom");
    }
};

struct RoutineTest : ::testing::Test {
    test::Harness h;
    Worker* w = GameObject::Create("worker")->AddComponent<Worker>();
};

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    auto r = w->StartRoutine(w->Frames());
    // The first line is logged at frame 0, before any Step, because StartRoutine itself runs the
    // body up to its first wait.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin f0"}));
    EXPECT_TRUE(r.IsRunning());
    h.Step();
    h.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin f0", "after frame f1", "end f2"}));
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(r.IsDone());
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    w->StartRoutine(w->Parent());
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent in", "child1 in"}));
    h.StepFrames(3);
    // Going from a finished child to the parent and into the next child costs no frame. Frame 1
    // logs "child1 out" to "child2 in", frame 2 logs the rest, and the third frame adds nothing.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent in", "child1 in", "child1 out", "between", "child2 in",
                                                "child2 out", "parent out"}));
}

TEST_F(RoutineTest, StoppedRoutineContinuesWhereItStopped) {
    w->stored = w->Counter();
    w->StartRoutine(w->stored);
    h.Step();  // 1
    w->StopRoutine(w->stored);
    EXPECT_FALSE(w->stored.IsRunning());
    h.StepFrames(3);
    // Three frames pass without a line while the routine is stopped.
    EXPECT_EQ(w->log, (std::vector<std::string>{"0", "1"}));
    w->StartRoutine(w->stored);  // resumes at once from its wait
    EXPECT_EQ(w->log, (std::vector<std::string>{"0", "1", "2"}));
    h.Step();
    EXPECT_EQ(w->log.back(), "3");
}

TEST_F(RoutineTest, NestedRoutineStoppedAndRestartedKeepsItsPlace) {
    w->stored = w->Parent();
    w->StartRoutine(w->stored);
    w->StopRoutine(w->stored);
    h.StepFrames(2);
    w->StartRoutine(w->stored);
    // Restarting the outer routine resumes the child it was waiting in, not the parent's
    // beginning. That one call runs on until child2's wait, so "child2 out" is not logged yet.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent in", "child1 in", "child1 out", "between", "child2 in"}));
}

TEST_F(RoutineTest, WaitKinds) {
    bool flag = false;
    w->StartRoutine(w->Timed());
    w->StartRoutine(w->RealTimed());
    w->StartRoutine(w->Fixed());
    w->StartRoutine(w->Until(&flag));
    // Set after the routines have started but before the first frame, so the scaled wait advances
    // 0.01 per frame and the real one 0.02.
    Time::SetTimeScale(0.5f);  // scaled time runs at half speed
    h.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{}));  // half a fixed step per frame: no fixed step yet
    h.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"fixed, in fixed step: 1"}));
    h.StepFrames(3);  // real 0.1 s reached at frame 5
    EXPECT_EQ(w->log.back(), "real at 5");
    // The condition has been false for five frames. It is next checked in frame 6, which is when
    // the routine goes on.
    flag = true;
    h.Step();
    EXPECT_EQ(w->log.back(), "until at 6");
    h.StepFrames(4);  // scaled 0.1 s = 10 frames at half speed
    EXPECT_EQ(w->log.back(), "scaled at 10");
}

TEST_F(RoutineTest, DiesWithComponentAndStopsOnDeactivation) {
    auto counting = w->StartRoutine(w->Counter());
    h.Step();
    w->SetEnabled(false);  // disabling keeps routines going
    h.Step();
    // The entries are 0 from the start, 1 from the first frame and 2 from the frame after
    // disabling.
    EXPECT_EQ(w->log.size(), 3u);
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(counting.IsRunning());
    h.StepFrames(2);
    EXPECT_EQ(w->log.size(), 3u);
    w->gameObject()->SetActive(true);  // deactivation stopped it for good unless restarted
    h.Step();
    EXPECT_EQ(w->log.size(), 3u);

    auto* other = GameObject::Create("other")->AddComponent<Worker>();
    auto r = other->StartRoutine(other->Counter());
    Destroy(other->gameObject());
    h.Step();  // routine runs this frame, then dies with its object
    EXPECT_FALSE(r.IsRunning());
    h.Step();
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    w->gameObject()->SetActive(false);
    auto r = w->StartRoutine(w->Frames());
    EXPECT_FALSE(r.IsRunning());
    // A refused start does not even run the body up to its first wait, so "begin" is missing from
    // the log.
    EXPECT_TRUE(w->log.empty());
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto bad = w->StartRoutine(w->Throws());
    // Started after the throwing routine, so it shows that the exception does not stop the others
    // on the same component.
    auto good = w->StartRoutine(w->Counter());
    h.StepFrames(2);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "routine boom"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
}

TEST_F(RoutineTest, InvokeCallsByNameAfterDelayAndCanBeCancelled) {
    int a = 0, b = 0;
    w->Invoke("A", [&] { ++a; }, 0.05f);
    w->Invoke("B", [&] { ++b; }, 0.05f);
    EXPECT_TRUE(w->IsInvoking("A"));
    w->CancelInvoke("B");
    // Frames last 0.02, so two of them reach 0.04, short of the 0.05 delay. The third reaches 0.06
    // and makes the call.
    h.StepFrames(2);
    EXPECT_EQ(a, 0);
    h.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // A call that has been made is no longer pending under its name.
    EXPECT_FALSE(w->IsInvoking("A"));
}

}  // namespace
