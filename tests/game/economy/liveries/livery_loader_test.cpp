/*
 * Drives LiveryLoader on a small car model and checks which paint ends up as the model's first
 * child. Outside a room the stored number picks the prefab. In a room, a fake room component
 * supplies the admin flag, the current livery and the update event, and records what is broadcast.
 * The store and the room have to be set before the model is built, and frames are then stepped so
 * that the loader can act.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/economy/liveries/LiveryLoader.h"
#include "game/economy/liveries/LiveryRoomLinks.h"
#include "game/multiplayer/RoomLinks.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// The room's admin flag and livery slot as the room scene will offer them.
class FakeRoom : public engine::Component,
                 public RoomLinks::IRoomAdminState,
                 public LiveryRoomLinks::IRoomLiverySlot {
public:
    bool admin = false;
    std::string tag;
    int id = -1;
    std::vector<std::string> broadcasts;
    engine::Event<const std::string&, int> updated;

    bool IsMinePlayerAdmin() const override { return admin; }
    const std::string& CurrentLiveryTag() const override { return tag; }
    int CurrentLiveryId() const override { return id; }
    void BroadcastNewLivery(const std::string& t, int index) override {
        // Tag and index are joined into one string, so a single comparison such as livery_x:1
        // checks both.
        broadcasts.push_back(t + ":" + std::to_string(index));
    }
    engine::Event<const std::string&, int>& LiveryUpdated() override { return updated; }
};

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        auto& assets = h.rt().assets();
        // Both names have to be registered before Model() runs, because it looks them up to fill
        // the prefab list.
        for (const char* name : {"red", "blue"})
            assets.AddTemplate(name, [name] { return GameObject::Create(name); });
    }
    // A car model with its own paint first and a bogie after it.
    GameObject* Model() {
        engine::Runtime::Scope scope(h.rt());
        auto* car = GameObject::Create("Car");
        // Child order matters: Paint() reads child 0, so the own paint is created before the
        // bogie.
        GameObject::Create("OwnPaint", car->transform());
        GameObject::Create("Bogie", car->transform());
        auto* loader = car->AddComponent<LiveryLoader>();
        loader->liveryTag = "livery_x";
        loader->allLiveriesPrefabs = {h.rt().assets().templates.Find("red"), h.rt().assets().templates.Find("blue")};
        return car;
    }
    static std::string Paint(GameObject* car) { return car->transform()->GetChild(0)->gameObject()->name(); }
    FakeRoom* Room(bool admin) {
        engine::Runtime::Scope scope(h.rt());
        auto* room = GameObject::Create("Room")->AddComponent<FakeRoom>();
        room->admin = admin;
        return room;
    }
    test::Harness h;
};

TEST_F(Loader, StoredLiveryReplacesTheOwnPaintAndTheLoaderGoes) {
    struct Row {
        int stored;
        const char* paint;
    } rows[] = {{0, "OwnPaint"}, {1, "red"}, {2, "blue"}, {3, "OwnPaint"}, {-4, "OwnPaint"}};
    // The stored number is one-based and 0 keeps the own paint: 1 gives prefab 0, red, and 2 gives
    // prefab 1, blue. 3 lies past the two prefabs and -4 below zero, so both leave the paint
    // alone.
    for (const auto& r : rows) {
        h.store().SetInt("livery_x", r.stored);
        GameObject* car = Model();
        h.StepFrames(2);
        EXPECT_EQ(Paint(car), r.paint) << r.stored;
        // Still two children, so the livery took the paint's place instead of joining it.
        EXPECT_EQ(car->transform()->childCount(), 2) << r.stored;
        EXPECT_EQ(car->GetComponent<LiveryLoader>(), nullptr) << r.stored;
    }
}

TEST_F(Loader, InARoomTheAdminBroadcastsAndOthersFollowIt) {
    h.store().SetInt("livery_x", 2);
    FakeRoom* room = Room(true);
    GameObject* adminCar = Model();
    h.StepFrames(2);
    // The stored 2 goes out as the zero-based index 1, the same blue the admin's own car shows.
    EXPECT_EQ(room->broadcasts, std::vector<std::string>{"livery_x:1"});
    EXPECT_EQ(Paint(adminCar), "blue");

    room->admin = false;
    h.store().SetInt("livery_x", 0);  // a client's own choice never shows in a room
    GameObject* waiting = Model();
    h.StepFrames(2);
    EXPECT_EQ(Paint(waiting), "OwnPaint");
    // The loader has to outlive the wait, since it is the one listening for the room's update.
    ASSERT_NE(waiting->GetComponent<LiveryLoader>(), nullptr);
    // An update for another tag is ignored, although index 1 would be valid for this car.
    room->updated.Invoke("livery_other", 1);
    h.StepFrames(2);
    EXPECT_EQ(Paint(waiting), "OwnPaint");
    // Here 0 is a prefab index and means red, unlike a stored 0.
    room->updated.Invoke("livery_x", 0);
    h.StepFrames(2);
    EXPECT_EQ(Paint(waiting), "red");
    EXPECT_EQ(room->updated.listenerCount(), 0u);

    // A car built after the choice gets no event and has to read the current tag and id from the
    // room.
    room->tag = "livery_x";
    room->id = 1;
    GameObject* late = Model();
    h.StepFrames(2);
    EXPECT_EQ(Paint(late), "blue");
}

}  // namespace
