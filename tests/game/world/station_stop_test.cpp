/*
 * Checks when a stop at a station pays coins and how the reward for a finished route is worked out
 * and credited. The fixture wires a treadmill, a train controller, two kinds of door control and
 * the stop monitor, then loads the depot. Tests call Wrap() to bring in the next chunk and
 * StandAt() to place the train and set its speed; each runs one step so that the components react.
 * Results are read from the stored coin balance, which the monitor and the end screen both add to.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"
#include "game/data/SO/RoutesDB.h"
#include "game/data/SO/TrainsDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/ReceiveMoneyManager.h"
#include "game/world/StationStopMonitor.h"
#include "game/world/editors/RedactorRouteData.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A treadmill on a route A -(1)- B with a controller whose speed the test sets by hand.
struct StationStopTest : ::testing::Test {
    test::Harness h;
    SO::RoutesDB routes;
    SO::RouteData route;
    SO::TrainsDB trains;
    SO::TrainData freight, loco;
    LocationsLoadManager* treadmill = nullptr;
    DefaultTrainController* controller = nullptr;
    GlobalDoorController* doors = nullptr;
    StationStopMonitor* monitor = nullptr;
    TextLabel* money = nullptr;
    GameObject* message = nullptr;

    void SetUp() override {
        auto& a = h.rt().assets();
        route.RoutePoints = {"A", "B"};
        // One plain chunk lies between the stations, so after the depot successive Wrap() calls
        // give the start station, a plain chunk and then station B.
        route.RouteDistances = {1};
        route.Reward = 500;
        routes.Routes = {&route};
        routes.AirportRoute = &route;
        routes.DefaultLocations = {&a.AddTemplate("station", [] { return GameObject::Create("station"); }),
                                   &a.AddTemplate("plain", [] { return GameObject::Create("plain"); })};
        freight.Type = SO::TrainType::Freight;
        freight.MaxSpeed = 100;
        freight.StartPhaseLimit = 10;
        // A copy, so the locomotive is of the freight type too. A lower reward after a swap
        // therefore comes from the swap itself and not from the type.
        loco = freight;
        trains.DisplaySpeedScale = -30;
        trains.AllTrains = {&freight};
        trains.LocomotiveOrderedHolders = {&loco};

        // The cross-references below are all set before construction ends and the first step runs.
        h.rt().BeginConstruction();
        auto* trainObject = GameObject::Create("train");
        controller = trainObject->AddComponent<DefaultTrainController>();
        controller->trainData = &trains;
        treadmill = GameObject::Create("treadmill")->AddComponent<LocationsLoadManager>();
        treadmill->routesDB = &routes;
        treadmill->trainController = controller;
        treadmill->train = trainObject;
        treadmill->locationStorage = GameObject::Create("storage");
        treadmill->depoChunk = &a.AddTemplate("depot", [] { return GameObject::Create("depot"); });
        treadmill->startStationChunk = &a.AddTemplate("start", [] { return GameObject::Create("start"); });
        treadmill->maxZPos = -100;
        treadmill->restartZPos = 100;
        auto* doorObject = GameObject::Create("doors");
        doors = doorObject->AddComponent<GlobalDoorController>();
        doorObject->AddComponent<AdvancedCarriageDoorData>();
        monitor = GameObject::Create("monitor")->AddComponent<StationStopMonitor>();
        monitor->minDistOfStop = 40;
        monitor->maxDistOfStop = 60;
        message = GameObject::Create("message");
        // Starts hidden, so finding it active later proves that a payment showed it.
        message->SetActive(false);
        monitor->moneyMessage = message;
        money = GameObject::Create("money")->AddComponent<TextLabel>();
        monitor->money = money;
        h.rt().EndConstruction();
        h.Step();
        treadmill->LoadInitialDepoLocation();
    }

    void Wrap() {
        // Exactly maxZPos; reaching the bound is enough to load the next chunk.
        controller->transform()->SetPosition({0, 0, -100});
        h.Step();
    }
    void StandAt(float z, float speed) {
        controller->transform()->SetPosition({0, 0, z});
        controller->speed = speed;
        h.Step();
    }
    int Coins() { return h.store().GetInt("coins"); }
};

TEST_F(StationStopTest, PaysOnceForAStandingTrainWithADoorOpen) {
    Wrap();  // the start station, right after the depot
    ASSERT_TRUE(treadmill->IsStationLoaded());
    StandAt(50, -0.0001f);  // creeping with the doors shut
    doors->ChangeDoorsOpened();
    StandAt(50, -0.0001f);  // creeping with a door open: still not paid
    EXPECT_EQ(Coins(), 0);
    // The window runs from minDistOfStop 40 to maxDistOfStop 60, so 70 is too far even when
    // standing with a door open.
    StandAt(70, 0);  // outside the window
    EXPECT_EQ(Coins(), 0);
    StandAt(60, 0);  // on the bound, standing
    // The amount is not fixed: 11 to 18 are accepted, and the value read here is the base for the
    // later comparisons.
    int paid = Coins();
    EXPECT_GE(paid, 11);
    EXPECT_LT(paid, 19);
    EXPECT_EQ(money->text(), "+" + std::to_string(paid));
    EXPECT_TRUE(message->activeSelf());
    StandAt(55, 0);
    // The lower bound of the window, also inside it, so only the earlier payment holds this one
    // back.
    StandAt(40, 0);
    EXPECT_EQ(Coins(), paid);  // the same station pays once
    Wrap();                    // a plain chunk re-arms the monitor
    EXPECT_FALSE(treadmill->IsStationLoaded());
    Wrap();  // station B
    // The doors are still open from the first station, so standing in the window is all that is
    // needed.
    StandAt(50, 0);
    EXPECT_GT(Coins(), paid);
}

TEST_F(StationStopTest, EitherDoorControlCounts) {
    Wrap();
    // Set on the carriage data alone, with the global door control left untouched, to show that
    // one of the two is enough.
    FindObjectOfType<AdvancedCarriageDoorData>()->frontLeft = CarriageDoors::DoorMode::OpenWithStairs;
    StandAt(50, 0);
    EXPECT_GT(Coins(), 0);
}

TEST_F(StationStopTest, CustomRouteLocationsNeverPay) {
    RedactorRouteData custom("Loop", {0});
    // The only location on offer is the station template, and the train then stands at 50 with the
    // doors open, so the custom route is what prevents the payment.
    routes.AllLocations = {routes.DefaultLocations[0]};
    treadmill->ApplyCustomRoute(&custom);
    Wrap();
    doors->ChangeDoorsOpened();
    StandAt(50, 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(treadmill->GetRouteReward(), 0);
}

TEST_F(StationStopTest, RouteRewardDoubledForFreightButNotAfterASwap) {
    // The base reward of 500 is doubled for a freight train: 500 x 2 = 1000.
    EXPECT_EQ(treadmill->GetRouteReward(), 1000);
    auto* screen = GameObject::Create("end screen");
    h.rt().BeginConstruction();
    auto* pay = screen->AddComponent<ReceiveMoneyManager>();
    pay->outp = screen->AddComponent<TextLabel>();
    h.rt().EndConstruction();
    h.Step();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(pay->outp->text(), "1000");
    controller->UpdateTrainHolder(0);  // a swapped locomotive drives as a passenger train
    EXPECT_EQ(treadmill->GetRouteReward(), 500);
}

TEST_F(StationStopTest, PaymentsStopAtTheLargestBalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Leaves room for 5 coins, less than the smallest stop payment of 11, so a plain addition
    // would overflow. The balance must end at the maximum instead.
    h.store().SetInt("coins", kMax - 5);
    Wrap();
    doors->ChangeDoorsOpened();
    StandAt(50, 0);
    EXPECT_EQ(Coins(), kMax);
    auto* screen = GameObject::Create("end screen");
    h.rt().BeginConstruction();
    // Adds a route reward to a balance that is already full; it must stay at the maximum, not wrap
    // to a negative number.
    screen->AddComponent<ReceiveMoneyManager>();
    h.rt().EndConstruction();
    h.Step();
    EXPECT_EQ(Coins(), kMax);
}

}  // namespace
