// An admin and two players share one train, route and cab, in process and over ENet with the
// real room server; players who enter later see all of it from their first frame.
#include <cmath>

#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "content/scenes/mp_scene/RoomTrain.h"
#include "content/scenes/parts/TrainEditor.h"
#include "content/scenes/parts/RouteChooser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/Catalogue.h"
#include "game/multiplayer/MultiPlayerAudioManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerLiveryManager.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/world/editors/RouteSerializer.h"
#include "game/world/editors/TrainSerializer.h"

using namespace engine;
using test::RoomTransportKind;
using Mode = CarriageDoors::DoorMode;

namespace {

constexpr int32_t kTwelveCarTrain = 6;  // the heavy freight train: a locomotive and eleven cars

// Holds the same helpers for either transport, which the test parameter passes on to the base
// fixture. State condenses what one client shows into a single value, so two clients can be
// compared with one EXPECT_EQ.
class RoomSharedStateTest : public test::RoomSceneTest, public ::testing::WithParamInterface<RoomTransportKind> {
protected:
    RoomSharedStateTest() : RoomSceneTest(GetParam()) {}
    MultiPlayerTrainController& controller(size_t i) { return find<MultiPlayerTrainController>(i); }
    MultiPlayerTrainReceiver& receiver(size_t i) { return find<MultiPlayerTrainReceiver>(i); }
    MultiPlayerChunkGenerator& gen(size_t i) { return find<MultiPlayerChunkGenerator>(i); }
    float z(size_t i) { return receiver(i).trainTransform->position().z; }
    size_t Models(size_t i) {
        size_t n = 0;
        // Models already marked for destruction may still hang under the parent for a while, so
        // they are left out. Otherwise a replaced train could be counted along with the new one.
        for (Transform* t : receiver(i).customTrainTransform->children()) n += t->gameObject()->IsDestroyPending() ? 0 : 1;
        return n;
    }

    // The defaulted comparison covers every field, so a field added here must also be filled in
    // State, or its unset value would make equal clients differ.
    struct Shown {
        int32_t train;
        size_t customCars;
        int32_t generation;
        std::string chunk;
        bool customRoute;
        int32_t routeStep;
        Mode frontLeft;
        int32_t lights;
        int32_t time, season;
        std::string livery;
        bool operator==(const Shown&) const = default;
    };
    Shown State(size_t i) {
        Shown s;
        s.train = receiver(i)._trainID;
        s.customCars = Models(i);
        s.generation = gen(i).currentGeneration();
        // An empty name stands for no loaded chunk, so State can be taken at any moment after the
        // scene's components exist.
        s.chunk = gen(i).loadedChunk() ? gen(i).loadedChunk()->name() : "";
        s.customRoute = gen(i).IsCustomRouteApplied();
        s.routeStep = gen(i).currentCustomRouteStep();
        s.frontLeft = find<AdvancedCarriageDoorData>(i).frontLeft;
        s.lights = find<FrontLightsData>(i).frontLightModeIndex;
        s.time = setup(i).lastLoadedTimeId();
        s.season = setup(i).lastLoadedSeasonId();
        s.livery = find<MultiPlayerLiveryManager>(i).CurrentLiveryTag();
        return s;
    }
    // Enters and returns in the first frame after the room's history has been handed over.
    size_t EnterLate(const std::string& nick) {
        // The last argument turns off the settling that Enter does otherwise. Settling would give
        // late messages time to arrive and hide a state that is not complete in the first frame.
        size_t i = Enter(nick, 1, {}, false);
        EXPECT_TRUE(world.StepUntil([&] { return client(i).isMessageQueueRunning(); }));
        return i;
    }
    void SetBack(size_t admin) {
        On(admin, [&] { receiver(admin).trainTransform->SetPosition({0, 0, -3900.0f}); });
        Settle();
    }
};

// The steps build on one another: the train is driven and stopped, set back three times, then
// given a custom train and route. Only after that do D and E enter, so each late joiner has to
// receive the result of everything before it.
TEST_P(RoomSharedStateTest, OneTrainRouteAndCabForEverybody) {
    const std::string train = TrainSerializer::Serialize(
        {RedactorCarriageData(true, 0, 0.0f), RedactorCarriageData(false, 1, 22.0f), RedactorCarriageData(true, 3, 44.0f)})
                                  .value();
    size_t a = Enter("A", 1, [&](Runtime& rt) {
        // These values exist in A's store alone. Time 1 and season 2 are expected back in the
        // shared state further down.
        rt.store().SetInt("km", 1000);
        rt.store().SetInt("time", 1);
        rt.store().SetInt("season", 2);
        rt.store().SetString(content::train_editor::SlotRecordKey(0), train);
        rt.store().SetString(content::route_chooser::SlotRecordKey(0),
                             RouteSerializer::Serialize(RedactorRouteData("Loop", {1, 2, 3})));
    });
    size_t b = Enter("B"), c = Enter("C");
    On(a, [&] { controller(a).SetNewDefaultTrain(kTwelveCarTrain); });
    world.Settle(50);  // the new model's mass reaches the speed model
    for (size_t i : {b, c}) EXPECT_EQ(receiver(i)._trainID, kTwelveCarTrain);

    // Ten seconds of throttle: equal speeds within the smoothing every second.
    On(a, [&] { controller(a).UpdateAppendSpeedPressed(true); });
    // A player's shown speed trails the admin's, so it is checked against the admin's recent
    // readings and not the latest one. At 50 frames a second, 75 readings cover one and a half
    // seconds.
    test::RecentRange admin(75);
    for (int frame = 1; frame <= 500; ++frame) {
        world.Settle(1);  // over ENet each frame also gives the sockets a moment
        admin.Add(receiver(a).GetDisplaySpeed());
        // The admin's speed is recorded each frame, but the players are compared at frames 50, 100
        // and so on up to 500, which makes ten checks.
        if (frame % 50) continue;
        for (size_t i : {b, c}) EXPECT_TRUE(admin.Holds(receiver(i).GetDisplaySpeed(), 1)) << frame;
    }
    // Without this the speed checks would also pass for a train that never moved.
    EXPECT_GT(receiver(a).GetDisplaySpeed(), 10);
    On(a, [&] {
        controller(a).UpdateAppendSpeedPressed(false);
        controller(a).UpdateDescentSpeedPressed(true);
    });
    // Waits for the players' own speeds to reach zero, not for a fixed time. The exact position
    // comparison below makes sense only once the train stands still on their side too.
    ASSERT_TRUE(world.StepUntil([&] { return receiver(b)._trainSpeed == 0 && receiver(c)._trainSpeed == 0; }));
    On(a, [&] { controller(a).ForceConfigPosition(); });
    Settle();
    for (size_t i : {b, c}) EXPECT_EQ(z(i), z(a));

    // Three set-backs: the same chunk generations everywhere, the train moved back everywhere.
    for (int back = 0; back < 3; ++back) SetBack(a);
    for (size_t i : {b, c}) {
        // The first chunk is generation 1, and three set-backs bring it to 4.
        EXPECT_EQ(gen(i).currentGeneration(), 4);
        EXPECT_EQ(z(i), 4000.0f);
    }

    // The slot's custom train, doors, lights, livery, horn and a custom route.
    On(a, [&] {
        controller(a).SetNewCustomTrainData(train);
        auto& doors = find<AdvancedCarriageDoorData>(a);
        // The field is written first because ForceUpdateCarriage takes no argument and can only
        // work from what the door data already holds.
        doors.frontLeft = Mode::OpenWithStairs;
        doors.ForceUpdateCarriage();
        find<FrontLightsData>(a).SwitchFrontLights();
        find<MultiPlayerLiveryManager>(a).BroadcastNewLivery("loco_passenger", 2);
        find<MultiPlayerAudioManager>(a).TifonPointerDown();
        gen(a).SetNewCustomRouteData(RouteSerializer::Serialize(RedactorRouteData("Loop", {1, 2, 3})));
    });
    Settle();
    // Loading the route leaves its step at 0. This set-back takes the first location, which gives
    // the routeStep of 1 expected below.
    SetBack(a);
    for (size_t i : {a, b, c}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Models(i), 3u);
        On(i, [&] {
            auto& db = SO::Catalogue::Current().trains;
            // The expected performance is that of locomotive holder 3, the index in the record's
            // third entry, not that of index 0 in its first. The catalogue is read inside On
            // because Current depends on the active runtime.
            EXPECT_EQ(db.CustomTrainPerformance, db.LocomotiveOrderedHolders[3]);
        });
        EXPECT_EQ(State(i), State(a));
        EXPECT_TRUE(find<MultiPlayerAudioManager>(i).isTifonPressed());
    }
    EXPECT_EQ(State(a).frontLeft, Mode::OpenWithStairs);
    EXPECT_EQ(State(a).lights, 1);
    EXPECT_EQ(State(a).time, 1);
    EXPECT_EQ(State(a).season, 2);
    EXPECT_EQ(State(a).routeStep, 1);
    // No release of the horn is ever sent, so it has to end by itself on every client within these
    // frames.
    world.StepAll(500);
    for (size_t i : {a, b, c}) EXPECT_FALSE(find<MultiPlayerAudioManager>(i).isTifonPressed());

    // D enters after the horn has ended, and its first frame must already match the admin's full
    // state, custom train and route included.
    size_t d = EnterLate("D");
    EXPECT_EQ(State(d), State(a));

    // After a transfer the new admin's sendings fill the history.
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    On(b, [&] {
        controller(b).SetNewDefaultTrain(1);
        find<FrontLightsData>(b).SwitchFrontLights();
        gen(b).ResetToDefaultRoute();
    });
    Settle();
    SetBack(b);
    // A has to be gone before E enters, so that nothing E receives can come from the old admin.
    client(a).LeaveRoom();
    Settle();
    size_t e = EnterLate("E");
    EXPECT_EQ(State(e), State(b));
    EXPECT_EQ(State(e).train, 1);
    // One switch by A gave 1 and one by B gives 2, so B carried on from the shared value and did
    // not start from its own zero.
    EXPECT_EQ(State(e).lights, 2);
    EXPECT_FALSE(State(e).customRoute);
}

// Runs the whole test once per transport and puts the transport's name into the test name, so a
// failure shows which one it belongs to.
INSTANTIATE_TEST_SUITE_P(Transports, RoomSharedStateTest,
                         ::testing::Values(RoomTransportKind::InProcess, RoomTransportKind::Enet),
                         [](const auto& info) { return test::RoomTransportName(info.param); });

}  // namespace
