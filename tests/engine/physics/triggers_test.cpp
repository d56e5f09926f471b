#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Writes "+other" on enter and "-other" on exit.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("+" + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("-" + other.gameObject()->name()); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

struct TriggerTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
};

// A train of one car and a train-wide trigger, driven by its root transform through a gate.
TEST_F(TriggerTest, MovedBoxEntersAndLeavesStaticTriggerOnceAndTeleportKeepsOwnPairs) {
    auto* gate = Box("Gate", {0, 0, -20}, {4, 4, 2}, true);
    auto* gateLog = gate->gameObject()->AddComponent<TriggerLog>();
    auto* train = GameObject::Create("Train");
    auto* car = Box("Car", {0, 0, 0}, {2, 2, 6}, false, train->transform());
    auto* carLog = car->gameObject()->AddComponent<TriggerLog>();
    auto* hitbox = Box("Hitbox", {0, 0, 0}, {3, 3, 7}, true, train->transform());
    auto* hitboxLog = hitbox->gameObject()->AddComponent<TriggerLog>();

    // Standing still, every collider is static and nothing meets; the first move wakes the pair.
    h.Step();
    EXPECT_TRUE(carLog->events.empty());
    train->transform()->Translate({0, 0, -0.5f});
    h.Step();
    EXPECT_EQ(carLog->events, (std::vector<std::string>{"+Hitbox"}));
    EXPECT_EQ(hitboxLog->events, (std::vector<std::string>{"+Car"}));
    EXPECT_TRUE(gateLog->events.empty());

    // Through the gate, half a unit per step, and well past it.
    for (int i = 0; i < 79; ++i) {
        train->transform()->Translate({0, 0, -0.5f});
        h.Step();
    }
    EXPECT_EQ(carLog->Count("+Gate"), 1);
    EXPECT_EQ(carLog->Count("-Gate"), 1);
    EXPECT_EQ(gateLog->Count("+Car"), 1);
    EXPECT_EQ(gateLog->Count("-Car"), 1);
    // Trigger against trigger: the hitbox and the gate meet too.
    EXPECT_EQ(gateLog->Count("+Hitbox"), 1);
    EXPECT_EQ(gateLog->Count("-Hitbox"), 1);
    EXPECT_EQ(carLog->Count("+Hitbox"), 1);
    EXPECT_EQ(carLog->Count("-Hitbox"), 0);

    // The treadmill's set-back moves the whole train at once: its own pair must not flicker.
    carLog->events.clear();
    hitboxLog->events.clear();
    train->transform()->SetPosition(train->transform()->position() + Vector3(0, 0, 7876));
    h.StepFrames(3);
    EXPECT_TRUE(carLog->events.empty());
    EXPECT_TRUE(hitboxLog->events.empty());

    // The set-back moves the station the train stands in by the same jump in the same frame.
    Vector3 at = train->transform()->position();
    auto* chunk = GameObject::Create("Chunk");
    auto* station = Box("Station", at, {10, 10, 40}, true, chunk->transform());
    (void)station;
    h.Step();
    train->transform()->Translate({0, 0, -0.5f});
    h.Step();
    EXPECT_EQ(carLog->Count("+Station"), 1);
    carLog->events.clear();
    chunk->transform()->SetPosition(chunk->transform()->position() + Vector3(0, 0, 7876));
    train->transform()->SetPosition(train->transform()->position() + Vector3(0, 0, 7876));
    h.StepFrames(3);
    EXPECT_TRUE(carLog->events.empty());
}

TEST_F(TriggerTest, StaticPairsNeverMeetAndMovedTriggersMeetEachOther) {
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
    auto* aLog = a->gameObject()->AddComponent<TriggerLog>();
    auto* wall = Box("Wall", {0, 0, 0}, {2, 2, 2}, false);
    (void)wall;
    h.StepFrames(3);
    EXPECT_TRUE(aLog->events.empty()) << "two static colliders report nothing";

    auto* b = Box("B", {10, 0, 0}, {2, 2, 2}, true);
    auto* bLog = b->gameObject()->AddComponent<TriggerLog>();
    h.Step();
    b->transform()->SetPosition({0.5f, 0, 0});
    h.Step();
    EXPECT_EQ(aLog->events, (std::vector<std::string>{"+B"}));
    // B now moves: it meets the static wall as well as the static trigger.
    EXPECT_EQ(bLog->Count("+A"), 1);
    EXPECT_EQ(bLog->Count("+Wall"), 1);
}

// Events go to the collider's own object and to its body's object.
TEST_F(TriggerTest, BodyObjectHearsItsChildColliders) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    (void)zone;
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, 10});
    auto* rb = player->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* bodyLog = player->AddComponent<TriggerLog>();
    auto* feet = GameObject::Create("Feet", player->transform());
    auto* capsule = feet->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    auto* feetLog = feet->AddComponent<TriggerLog>();
    EXPECT_EQ(capsule->attachedRigidbody(), rb);

    h.Step();
    rb->MovePosition({0, 0, 0});
    h.Step();
    EXPECT_NEAR(player->transform()->position().z, 0.0f, 1e-5f);
    h.Step();
    EXPECT_EQ(feetLog->events, (std::vector<std::string>{"+Zone"}));
    EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"+Zone"}));
}

TEST_F(TriggerTest, DestroyedColliderLeavesWithoutExitAndIgnoredLayersNeverMeet) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
    auto* mover = Box("Mover", {0, 0, 10}, {1, 1, 1}, false);
    mover->gameObject()->SetLayer(8);
    auto* ghost = Box("Ghost", {0, 0, 10}, {1, 1, 1}, false);
    ghost->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    h.Step();
    mover->transform()->SetPosition({0, 0, 0});
    ghost->transform()->SetPosition({0, 0, 0});
    h.Step();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Mover"}));
    Destroy(mover->gameObject());
    h.StepFrames(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Mover"}));
}

// Changes made while colliders are in the world take effect at the next step.
TEST_F(TriggerTest, TriggerFlagScaleAndLayerChangesApplyInPlace) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false);
    auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
    auto* mover = Box("Mover", {0, 0, 10}, {1, 1, 1}, false);
    h.Step();
    mover->transform()->SetPosition({0, 0, 2.5f});
    h.Step();
    EXPECT_TRUE(zoneLog->events.empty()) << "two solid shapes without a body report nothing";

    zone->SetIsTrigger(true);
    h.Step();
    EXPECT_TRUE(zoneLog->events.empty()) << "still apart";
    zone->transform()->SetLocalScale({1, 1, 3});  // now reaches z = 3
    h.Step();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Mover"}));

    mover->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    h.Step();
    // Both stay in the simulation, so ignoring their layers ends the contact with an exit.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Mover", "-Mover"}));
    Physics::IgnoreLayerCollision(0, 9, false);
    h.Step();
    EXPECT_EQ(zoneLog->Count("+Mover"), 2);
}

}  // namespace
