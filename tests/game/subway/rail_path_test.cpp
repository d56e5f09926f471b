#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/subway/RailroadEngine/BogieRotationController.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/RailroadEngine/WayPoint.h"
#include "support/Harness.h"

using namespace engine;
using namespace RailroadEngine::Scripts;

namespace {

struct RailPathTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};

    RailwayPath* Path(const std::vector<Vector3>& points) {
        auto* go = GameObject::Create("Path");
        auto* path = go->AddComponent<RailwayPath>();
        for (size_t i = 0; i < points.size(); ++i) AddPoint(path, points[i]);
        return path;
    }
    // The point becomes a child of the path, and its place among the siblings decides its place in
    // the path.
    static GameObject* AddPoint(RailwayPath* path, Vector3 at) {
        auto* p = GameObject::Create("P", path->transform());
        p->transform()->SetLocalPosition(at);
        p->AddComponent<WayPoint>();
        return p;
    }
    // The path and the speed are set before the first step, because the carriage is placed on its
    // path when it starts.
    CarriagePathController* Car(Vector3 at, RailwayPath* path, float speed = 0) {
        auto* go = GameObject::Create("Car");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<CarriagePathController>();
        c->railwayPath = path;
        c->speed = speed;
        return c;
    }
    // Gives n points along z starting at 0, so Line(4, 10) lies at 0, 10, 20 and 30.
    static std::vector<Vector3> Line(int n, float spacing = 1) {
        std::vector<Vector3> out;
        for (int i = 0; i < n; ++i) out.push_back({0, 0, spacing * static_cast<float>(i)});
        return out;
    }
};

TEST_F(RailPathTest, PointsRegisterInSiblingOrderAndLeaveWhenDestroyed) {
    auto* path = Path({});
    GameObject* a = AddPoint(path, {0, 0, 0});
    GameObject* b = AddPoint(path, {0, 0, 1});
    GameObject* c = AddPoint(path, {0, 0, 2});
    // The order is changed before the first step, while no point has registered yet. Creation
    // order alone would give a, b, c.
    c->transform()->SetSiblingIndex(0);  // c first, then a, b
    h.Step();
    ASSERT_EQ(path->waypoints.size(), 3u);
    EXPECT_EQ(path->waypoints[0]->gameObject(), c);
    EXPECT_EQ(path->waypoints[2]->gameObject(), b);
    EXPECT_EQ(b->GetComponent<WayPoint>()->indexInPath, 2);
    Destroy(a);
    h.Step();
    ASSERT_EQ(path->waypoints.size(), 2u);
    // Removing a closes the gap in the numbering, so b moves from index 2 to 1.
    EXPECT_EQ(b->GetComponent<WayPoint>()->indexInPath, 1);
    path->RegisterWaypoint(b->GetComponent<WayPoint>());  // already there: no duplicate
    EXPECT_EQ(path->waypoints.size(), 2u);
}

TEST_F(RailPathTest, OneLongStepPassesSeveralPointsAndTheLastOneEndsThePath) {
    // 0.02 s frames: speed 150 is a step of 3 units, so one frame passes three points.
    auto* c = Car({0, 0, 0}, Path(Line(6)));
    // Turns the carriage sideways so that the heading checked below can only have been set by the
    // start.
    c->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    h.Step();  // start: placed on point 0, turned towards point 1
    ASSERT_TRUE(c->ready());
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_NEAR(c->transform()->forward().z, 1, 1e-4f);
    c->speed = 150;
    h.Step();
    EXPECT_NEAR(c->transform()->position().z, 3, 1e-4f);
    // The index names the point aimed at. Landing exactly on point 3 counts as passing it, so the
    // next target is 4.
    EXPECT_EQ(c->currentIndex(), 4);
    h.Step();  // 2 units are left to the last point: it stops on it
    EXPECT_NEAR(c->transform()->position().z, 5, 1e-4f);
    // The step would be 3 units, but the carriage is held at z 5. The end of the path also clears
    // the speed and switches the controller off.
    EXPECT_EQ(c->speed, 0);
    EXPECT_FALSE(c->ready());
    EXPECT_FALSE(c->enabled());
}

TEST_F(RailPathTest, SpeedRulesAndLevelRunning) {
    // The points lie at heights 5, 9 and 0 and the carriages at 1, so a carriage that followed the
    // points' heights would be noticed.
    RailwayPath* path = Path({{0, 5, 0}, {0, 9, 50}, {0, 0, 100}});
    auto* lead = Car({0, 1, -2}, path, -4);
    auto* follower = Car({0, 1, -12}, path, 33);
    follower->otherCarriageAsLocomotive = lead;
    h.Step();
    EXPECT_EQ(lead->speed, 0);      // a negative speed is stored back as 0
    EXPECT_EQ(follower->speed, 0);  // and copied by the follower over its own
    lead->speed = 10;
    h.StepFrames(10);
    EXPECT_EQ(follower->speed, 10);
    // Ten frames of 10 * 0.02 = 0.2 units cover 2 units, from z -2 to 0.
    EXPECT_NEAR(lead->transform()->position().z, -2 + 10 * 0.02f * 10, 1e-3f);
    EXPECT_FLOAT_EQ(lead->transform()->position().y, 1);  // the points' heights do not matter
}

TEST_F(RailPathTest, PlacementTakesTheNearestPointAndSkipsItWhenItLiesBehind) {
    RailwayPath* path = Path(Line(4, 10));
    auto* ahead = Car({1, 0, 4}, path);    // nearest is point 0 (z 0), behind: aims at point 1
    auto* before = Car({0, 0, 6}, path);   // nearest is point 1 (z 10), ahead
    auto* tie = Car({0, 0, 15}, path);     // points 1 and 2 equally near: 1, then behind -> 2
    h.Step();
    EXPECT_EQ(ahead->currentIndex(), 1);
    EXPECT_EQ(before->currentIndex(), 1);
    EXPECT_EQ(tie->currentIndex(), 2);
    // The heading is set at once along the level direction to the point aimed at.
    EXPECT_NEAR(ahead->transform()->forward().x, -1.0f / std::sqrt(37.0f), 1e-4f);
}

TEST_F(RailPathTest, AtRestTheHeadingStillEasesTowardsTheTravelDirection) {
    auto* c = Car({0, 0, 0}, Path(Line(3, 10)));
    h.Step();
    c->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    const Quaternion before = c->transform()->rotation();
    h.Step();
    // One frame shrinks the 90 degrees by the factor exp(-0.002) to about 89.82. The tolerance of
    // 0.05 is smaller than that change, so a heading that does not turn at all fails.
    const float expected = Quaternion::Angle(before, Quaternion::identity()) * std::exp(-0.1f * 0.02f);
    EXPECT_NEAR(Quaternion::Angle(c->transform()->rotation(), Quaternion::identity()), expected, 0.05f);
    EXPECT_NEAR(c->transform()->position().z, 0, 1e-6f);
}

TEST_F(RailPathTest, HandedOverPathAppliesOnceItHoldsTwoPointsElseWarns) {
    auto* c = Car({0, 0, 0}, Path(Line(3, 10)));
    h.Step();
    auto* late = Path({});
    // An empty path is accepted but only waits. The carriage keeps its old path until the new one
    // holds two points.
    c->SetRailwayPath(late);
    EXPECT_TRUE(c->hasPendingPath());
    AddPoint(late, {0, 0, 100});
    h.Step();
    EXPECT_TRUE(c->hasPendingPath());  // one point is not a path yet
    AddPoint(late, {0, 0, 200});
    h.Step();
    EXPECT_FALSE(c->hasPendingPath());
    EXPECT_EQ(c->pointCount(), 2u);
    EXPECT_EQ(c->currentIndex(), 0);

    auto* single = Path({{0, 0, 5}});
    c->SetRailwayPath(single);
    // The wait ends after about two seconds: no warning at 1.9 s, and one at 2.1 s.
    h.StepSeconds(1.9f);
    EXPECT_FALSE(h.LogContains("не успел"));
    h.StepSeconds(0.2f);
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "CarriagePathController: новый путь не успел подгрузиться."));
    EXPECT_FALSE(c->hasPendingPath());
    // The two points are those of the path handed over before, not of the single one that was
    // given up.
    EXPECT_EQ(c->pointCount(), 2u);  // it goes on with what it had
}

TEST_F(RailPathTest, DestroyedTargetPointKeepsTheCarriageOnItsLastHeading) {
    RailwayPath* path = Path(Line(3, 100));
    auto* c = Car({0, 0, 150}, path);
    h.Step();
    ASSERT_EQ(c->currentIndex(), 2);
    c->speed = 10;
    h.Step();  // sees point 2 alive
    Destroy(path->gameObject());
    h.Step();
    h.StepFrames(5);
    // Heading for the point's last place (z 200), not for the world origin.
    EXPECT_GT(c->transform()->position().z, 151);
    EXPECT_TRUE(c->enabled());
    h.StepSeconds(10);  // there it waits: a dead point is never passed, the path never ends
    EXPECT_NEAR(c->transform()->position().z, 200, 1e-3f);
    EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(c->ready());
    EXPECT_EQ(c->speed, 10);
    c->SetRailwayPath(Path({{0, 0, 210}, {0, 0, 400}}));  // the next location's path takes it on
    h.StepSeconds(3);
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_NEAR(c->transform()->position().z, 230, 0.5f);  // 3 s at 10 from z 200
}

TEST_F(RailPathTest, BogiesTurnIntoACurveAndReturnOnStraightTrack) {
    auto* go = GameObject::Create("Car");
    auto* front = GameObject::Create("Front", go->transform());
    auto* rear = GameObject::Create("Rear", go->transform());
    auto* b = go->AddComponent<BogieRotationController>();
    b->frontBogie = front->transform();
    b->rearBogie = rear->transform();
    auto* missing = GameObject::Create("NoBogies")->AddComponent<BogieRotationController>();
    h.StepFrames(2);
    for (int i = 0; i < 20; ++i) {  // straight ahead
        go->transform()->Translate(Vector3(0, 0, 1), Space::World);
        h.Step();
    }
    EXPECT_NEAR(b->currentAngle(), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(front->transform()->localRotation(), Quaternion::identity()), 0, 1e-3f);
    go->transform()->Translate(Vector3(0, 0, -150), Space::World);  // set back to a location's start
    for (int i = 0; i < 3; ++i) {
        h.Step();
        go->transform()->Translate(Vector3(0, 0, 1), Space::World);
    }
    EXPECT_NEAR(b->currentAngle(), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(front->transform()->localRotation(), Quaternion::identity()), 0, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(rear->transform()->localRotation(), Quaternion::identity()), 0, 1e-3f);
    for (int i = 0; i < 20; ++i) {  // a right-hand curve: the heading turns from +z towards +x
        go->transform()->Rotate(Vector3(0, 1, 0));
        go->transform()->Translate(go->transform()->forward(), Space::World);
        h.Step();
    }
    EXPECT_GT(b->currentAngle(), 0);
    EXPECT_GT(front->transform()->localEulerAngles().y, 0.5f);
    EXPECT_GT(rear->transform()->localEulerAngles().y, 180.0f);  // turned the other way
    for (int i = 0; i < 200; ++i) {
        go->transform()->Translate(go->transform()->forward(), Space::World);
        h.Step();
    }
    EXPECT_NEAR(b->currentAngle(), 0, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(front->transform()->localRotation(), Quaternion::identity()), 0, 0.05f);
    EXPECT_EQ(missing->currentAngle(), 0);
}

}  // namespace
