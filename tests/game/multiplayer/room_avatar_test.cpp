// The room avatar with its owner and the other clients in one process.
#include <gtest/gtest.h>

#include "RoomAvatarFixture.h"
#include "content/scenes/mp_scene/RoomAvatarHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerItemSetter.h"

using namespace engine;
using Multiplayer::MultiPlayerFpc;
using test::RoomAvatarTest;

namespace {

// The scope picks whose joystick is found; the pointer remains usable after the scope closes.
CustomJoystick::CustomDynamicJoystick* Stick(test::Harness& h) {
    Runtime::Scope s(h.rt());
    return FindObjectOfType<CustomJoystick::CustomDynamicJoystick>();
}

void Press(test::Harness& h, const char* name) {
    Runtime::Scope s(h.rt());
    GameObject::Find(name)->GetComponent<Button>()->onClick.Invoke();
}

// Returns the index of the single active model, -1 if none is active and -2 if several are. With
// only model 3 active it gives 3; with 0 and 3 active it gives -2, so an old model left visible
// fails a comparison.
int ShownIndex(const std::vector<Ref<GameObject>>& models) {
    int shown = -1;
    for (size_t k = 0; k < models.size(); ++k)
        if (models[k]->activeSelf()) {
            if (shown != -1) return -2;  // more than one
            shown = static_cast<int>(k);
        }
    return shown;
}

}  // namespace

TEST_F(RoomAvatarTest, EachClientHoldsEveryAvatarNamedAndTaggedAndOnlyTheOwnerKeepsTheCamera) {
    // The indices returned here select clients from now on. AvatarOf takes the owner first and the
    // client looking at it second, so AvatarOf(a, b) is the copy of A that lives on B.
    size_t a = EnterWithTrain("A"), b = EnterWithTrain("B");
    ASSERT_NE(Mine(a), nullptr);
    ASSERT_NE(AvatarOf(a, b), nullptr);
    EXPECT_EQ(Mine(a)->gameObject()->name(), "MainPlayer A");
    EXPECT_EQ(AvatarOf(a, b)->gameObject()->name(), "Player A");
    EXPECT_EQ(AvatarOf(a, b)->textObject->text, "A");
    EXPECT_TRUE(Mine(a)->eyes);
    EXPECT_FALSE(AvatarOf(a, b)->eyes);
    EXPECT_EQ(sync(b).minePlayerManager.get(), Mine(b));

    // The name tag on a copy faces the local avatar.
    Place(b, {20, 1, -30});
    Settle();
    {
        Runtime::Scope s(world.at(b).rt());
        Transform* tag = AvatarOf(a, b)->nickCarrier->transform();
        Vector3 toMine = (Mine(b)->transform()->position() - tag->position()).normalized();
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; above 0.999 means within about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(tag->forward(), toMine), 0.999f);
    }
}

TEST_F(RoomAvatarTest, TheOwnerWalksAtFullSpeedHeldAtTheBordersAndStepsWithoutLimit) {
    size_t a = EnterWithTrain("A");
    test::Harness& h = world.at(a);
    MultiPlayerFpc* me = Mine(a);
    const float dt = h.frameDt();

    Stick(h)->HandleInput(2, {0, 1});  // forward, full deflection
    const Vector3 from = me->transform()->position();
    world.StepAll(50);
    // Distance is speed times time: 36 units a second over 50 frames, which at a frame of 0.02 s
    // would be 36 units. The tight tolerance leaves no room for a gradual start.
    EXPECT_NEAR((me->transform()->position() - from).magnitude(), 36 * 50 * dt, 1e-3f);

    struct Case {
        Vector2 stick;
        float start, border;
    };
    // The borders are not symmetric: 10 units are left on the right (60 to 70) and 11.5 on the
    // left (-70 to -81.5).
    for (Case c : {Case{{1, 0}, 60, 70}, Case{{-1, 0}, -70, -81.5f}}) {
        Place(a, {c.start, 3, 5});
        Stick(h)->HandleInput(2, c.stick);
        world.StepAll(40);  // far more than the distance left
        // Exact equality is intended, as the position is set to the border when a step would pass
        // it. The height has to remain untouched by the sideways walk.
        EXPECT_EQ(me->transform()->position().x, c.border);
        EXPECT_EQ(me->transform()->position().y, 3);
    }
    // The stick keeps its last deflection until told otherwise, so it is let go before the height
    // is measured.
    Stick(h)->HandleInput(0, {});
    const float y = me->transform()->position().y;
    for (int k = 0; k < 30; ++k) Press(h, content::room_hud::MoveUp);
    Press(h, content::room_hud::MoveDown);
    // Thirty steps up and one down leave 29 steps of 0.5, that is 14.5 above the start. No frame
    // is run in between, so each press moves the avatar at once.
    EXPECT_FLOAT_EQ(me->transform()->position().y, y + 29 * 0.5f);
}

TEST_F(RoomAvatarTest, TheFarClipAndTheSkinComeFromTheStoredSettings) {
    struct Case {
        int clipping;
        float farClip;
    };
    // Each round adds one more client to the same room. Indices 0 and 3 select a stored distance,
    // while 7 lies beyond the list and leaves the camera's value alone.
    for (Case c : {Case{0, 250}, Case{3, 1500}, Case{7, 1000}}) {
        // The settings are written through the callback given to Enter, so that they are in the
        // store when the avatar is set up.
        size_t i = Enter("P" + std::to_string(c.clipping), 1, [&](Runtime& rt) {
            rt.store().SetInt("clipping", c.clipping);
            rt.store().SetInt("skin", 4);
        });
        Settle();  // the first look goes out 0.2 s after the set-up
        EXPECT_EQ(Mine(i)->eyes->farClipPlane, c.farClip) << c.clipping;  // 7: the camera's own
        EXPECT_EQ(Mine(i)->skinID(), 4);
        EXPECT_EQ(ShownIndex(Mine(i)->skins), 4);
    }
}

TEST_F(RoomAvatarTest, LooksReachEveryoneAndALateJoinerThroughTheOwnersResend) {
    size_t a = EnterWithTrain("A"), b = EnterWithTrain("B");
    // The temporary string lives until the end of the full expression, so its c_str() is valid for
    // the whole call.
    Press(world.at(a), (std::string(content::room_hud::ItemButton) + "3").c_str());
    Settle();
    EXPECT_EQ(ShownIndex(AvatarOf(a, b)->items), 3);
    EXPECT_EQ(ShownIndex(Mine(a)->items), 3);  // the sender's own copy applies too

    // Nothing is kept in the room's history: C learns A's item because A sends again.
    size_t c = EnterWithTrain("C");
    EXPECT_EQ(ShownIndex(AvatarOf(a, c)->items), 3);
    // C never chose an item and therefore shows item 0 to the others.
    EXPECT_EQ(ShownIndex(AvatarOf(c, a)->items), 0);

    // The same item again changes nothing; a skin beyond the list shows none and keeps the item.
    MultiPlayerFpc* copy = AvatarOf(a, b);
    // Item 3 is already current, so this extra model acts as a probe: applying the item again
    // would hide model 0, and it staying visible proves that nothing was applied.
    copy->items[0]->SetActive(true);  // a second model shown by hand
    copy->LoadPlayerDataFromServer({copy->myNetworkView->viewID, 99, 3, false});
    EXPECT_TRUE(copy->items[0]->activeSelf());
    EXPECT_EQ(ShownIndex(copy->skins), -1);
    // The opposite case: skin 2 is valid and is applied, while item 42 is beyond the list and
    // leaves item 3 in place. An index out of range thus clears the skin but not the item.
    copy->LoadPlayerDataFromServer({copy->myNetworkView->viewID, 2, 42, false});
    EXPECT_EQ(ShownIndex(copy->skins), 2);
    EXPECT_TRUE(copy->items[3]->activeSelf());
}

TEST_F(RoomAvatarTest, BoardingParentsTheAvatarOnEveryClientWhenItsLookReturnsAndItRidesAlong) {
    size_t a = EnterWithTrain("A"), b = EnterWithTrain("B");
    Place(b, {0, 1, 20});  // inside the volume
    // Only B's client is stepped here, so the flag shows that B noticed the boarding by itself,
    // before the others have run a frame.
    world.at(b).Step();
    world.at(b).Step();
    EXPECT_TRUE(sync(b).minePlayerInTrain);
    Settle();
    // Each client has its own train object, so B's avatar hangs under B's train on B and its copy
    // under A's train on A.
    EXPECT_EQ(Mine(b)->transform()->parent(), Train(b));
    EXPECT_EQ(AvatarOf(b, a)->transform()->parent(), Train(a));

    // The train moves on both clients; B's copy on A rides with it and keeps its seat.
    for (size_t i : {a, b}) {
        Runtime::Scope s(world.at(i).rt());
        Train(i)->SetPosition({0, 0, 500});
    }
    Settle();
    // B boarded at z 20 with the train at 0 and keeps that offset: 500 + 20 = 520.
    EXPECT_NEAR(AvatarOf(b, a)->transform()->position().z, 520, 1e-3f);
    EXPECT_NEAR(Mine(b)->transform()->position().z, 520, 1e-3f);

    // Place takes a world position: with the train at 500, z 400 is 100 behind its origin. Leaving
    // the train must keep that world position, which the last check confirms.
    Place(b, {0, 1, 400});  // out of the volume again
    Settle();
    EXPECT_FALSE(sync(b).minePlayerInTrain);
    EXPECT_EQ(Mine(b)->transform()->parent(), nullptr);
    EXPECT_EQ(AvatarOf(b, a)->transform()->parent(), nullptr);
    EXPECT_NEAR(AvatarOf(b, a)->transform()->position().z, 400, 1e-3f);
}

TEST_F(RoomAvatarTest, TheAdminMarkerFollowsTheMasterOnEveryClient) {
    size_t a = EnterWithTrain("A"), b = EnterWithTrain("B");
    EXPECT_TRUE(AvatarOf(a, b)->adminMarker->activeSelf());
    EXPECT_FALSE(AvatarOf(b, a)->adminMarker->activeSelf());
    // The player object is looked up through A's own client, and A makes the call because it holds
    // the role at this moment.
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    for (size_t seer : {a, b}) {
        EXPECT_FALSE(AvatarOf(a, seer)->adminMarker->activeSelf());
        EXPECT_TRUE(AvatarOf(b, seer)->adminMarker->activeSelf());
    }
}

TEST_F(RoomAvatarTest, TheItemButtonsWaitForALocalAvatar) {
    size_t a = EnterWithTrain("A");
    // The avatar itself still exists; only the reference that the buttons go through is cleared,
    // so its item has to stay 0.
    sync(a).minePlayerManager = nullptr;
    Press(world.at(a), (std::string(content::room_hud::ItemButton) + "2").c_str());
    Settle();
    EXPECT_EQ(Mine(a)->itemID(), 0);
}
