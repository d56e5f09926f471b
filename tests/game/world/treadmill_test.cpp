/*
 * Tests the endless track: the train runs towards a far bound, is put back at the start, and the
 * chunk of scenery around it is exchanged for the next one. The fixture builds a small route
 * catalogue and a manager. Build wires them up, LoadInitialDepoLocation usually swaps the menu
 * chunk for the depot, and each Wrap forces one change and returns the name of the chunk now
 * loaded. The tests compare that sequence of names with the route's distances, and check the
 * stored kilometre count, the station state and the traffic.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/data/SO/RoutesDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationSettings.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/StationLoader.h"
#include "game/world/StationNameTable.h"
#include "game/world/editors/RedactorRouteData.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A route catalogue of named empty chunks; a station chunk carries a loader with two variants
// (index 0 low platform, 1 high platform) and a name board.
struct TreadmillTest : ::testing::Test {
    test::Harness h;
    SO::RoutesDB db;
    SO::RouteData route, airport, other;
    LocationsLoadManager* treadmill = nullptr;
    GameObject* train = nullptr;
    GameObject* storage = nullptr;
    GameObject* traffic = nullptr;
    GameObject* menu = nullptr;

    // Returns a template, not an object: the lambda runs later, so it captures the name and flags
    // by value. A station's two variant templates are registered from inside that lambda.
    const Template* Chunk(const std::string& name, bool station = false, bool trafficOff = false) {
        return &h.rt().assets().AddTemplate(name, [this, name, station, trafficOff] {
            auto* root = GameObject::Create(name);
            if (station) {
                auto* loader = GameObject::Create("loader", root->transform())->AddComponent<StationLoader>();
                loader->stationPrefabs = {Chunk("variant_low"), Chunk("variant_high")};
                loader->stationLowPlatformIndexes = {0};
                loader->stationHighPlatformIndexes = {1};
                auto* board = GameObject::Create("board", root->transform());
                board->AddComponent<StationNameTable>()->targetText = board->AddComponent<TextMesh>();
            }
            if (trafficOff) root->AddComponent<LocationSettings>()->npcTrainsMode = NpcTrainsSettings::Disable;
            return root;
        });
    }

    // Sets up a route A, B, C with 2 plain chunks on the first leg and 3 on the second. The
    // catalogue holds one default route, so 0 is the only valid savedRoute.
    void Build(int savedRoute = 0) {
        route.RoutePoints = {"A", "B", "C"};
        route.RouteDistances = {2, 3};
        route.Reward = 500;
        airport.RoutePoints = {"Central", "Airport"};
        airport.RouteDistances = {1};
        airport.EndStation = Chunk("airport_end");
        db.Routes = {&route};
        db.AirportRoute = &airport;
        db.DefaultLocations = {Chunk("station", true), Chunk("plain")};
        db.AllLocationNames = {"Forest", "Yard"};
        db.AllLocations = {Chunk("forest"), Chunk("yard", true)};
        // Stored before the manager exists, because it picks its route while starting up.
        h.store().SetInt("savedRoute", savedRoute);
        // The manager gets its fields only after AddComponent returns, so the wiring is done
        // inside the construction bracket and is complete before the first frame.
        h.rt().BeginConstruction();
        train = GameObject::Create("train");
        storage = GameObject::Create("storage");
        traffic = GameObject::Create("traffic");
        menu = GameObject::Create("menu chunk", storage->transform());
        treadmill = GameObject::Create("treadmill")->AddComponent<LocationsLoadManager>();
        treadmill->routesDB = &db;
        treadmill->train = train;
        treadmill->locationStorage = storage;
        treadmill->menuChunk = menu;
        treadmill->depoChunk = Chunk("depot");
        treadmill->startStationChunk = Chunk("start_station");
        treadmill->maxZPos = -100;
        treadmill->restartZPos = 100;
        treadmill->npcMovable = traffic;
        h.rt().EndConstruction();
        h.Step();
    }

    // Drives the train past the far bound once and returns the loaded chunk's name.
    std::string Wrap() {
        // Sits exactly on maxZPos, so reaching the bound is enough to trigger a change. Only z is
        // expected to jump to restartZPos; x must survive.
        train->transform()->SetPosition({1, 2, -100});
        h.Step();
        EXPECT_FLOAT_EQ(train->transform()->position().z, 100);
        EXPECT_FLOAT_EQ(train->transform()->position().x, 1);
        h.Step();  // the old chunk is gone at the end of the frame; the new one's components start
        return treadmill->currentChunk() ? treadmill->currentChunk()->name() : "";
    }
};

TEST_F(TreadmillTest, DefaultRouteLoadsStationsAndLegsAndCountsKilometres) {
    Build();
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "A");
    EXPECT_EQ(treadmill->currentChunk(), menu);
    treadmill->LoadInitialDepoLocation();
    h.Step();
    EXPECT_EQ(treadmill->currentChunk()->name(), "depot");
    std::vector<std::string> seen;
    std::vector<bool> stations;
    // The eight changes are the start station (A), 2 plain, station B, 3 plain, station C. The
    // depot is loaded directly and adds no kilometre, hence 8 and not 9.
    for (int i = 0; i < 8; ++i) {
        seen.push_back(Wrap());
        stations.push_back(treadmill->IsStationLoaded());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"start_station", "plain", "plain", "station", "plain", "plain", "plain",
                                              "station"}));
    EXPECT_EQ(stations, (std::vector<bool>{true, false, false, true, false, false, false, true}));
    EXPECT_EQ(h.store().GetInt("km"), 8);
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "C");
    EXPECT_EQ(treadmill->TargetLocationsBetweenStations, 3);  // past the end the last entry repeats
    EXPECT_EQ(GameObject::Find("menu chunk"), nullptr);
    // Only one chunk exists at a time.
    EXPECT_EQ(storage->transform()->childCount(), 1);
}

TEST_F(TreadmillTest, StationSpawnsVariantByPlatformTypeAndShowsTheCity) {
    Build();
    treadmill->LoadInitialDepoLocation();
    h.store().SetInt("platformsType", 2);
    // Type 2 selects from the high platform list, which holds variant index 1, so variant_low must
    // not appear.
    for (int i = 0; i < 4; ++i) Wrap();  // start station, 2 plain, station B
    GameObject* chunk = treadmill->currentChunk();
    ASSERT_EQ(chunk->name(), "station");
    EXPECT_NE(chunk->transform()->Find("loader/variant_high"), nullptr);
    EXPECT_EQ(chunk->transform()->Find("loader/variant_low"), nullptr);
    EXPECT_EQ(chunk->transform()->Find("board")->gameObject()->GetComponent<TextMesh>()->text, "B");
}

TEST_F(TreadmillTest, ShortDistancesRepeatAndEmptyDistancesMeanStationsOnly) {
    Build();
    // One distance for two legs: the second leg reuses the 2, giving 2 plain chunks before B and 2
    // before C. The route is set again because Build has already applied the old distances.
    route.RouteDistances = {2};
    treadmill->SetDefaultRoute(&route);
    treadmill->LoadInitialDepoLocation();
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) seen.push_back(Wrap());
    EXPECT_EQ(seen, (std::vector<std::string>{"start_station", "plain", "plain", "station", "plain", "plain",
                                              "station"}));
}

TEST_F(TreadmillTest, EmptyDistancesLoadAStationAtEveryChange) {
    Build();
    route.RouteDistances = {};
    SO::RouteData noLegs = route;
    // Cleared by hand so that the result does not depend on what SetDefaultRoute does with a count
    // left from Build's route.
    treadmill->TargetLocationsBetweenStations = 0;
    treadmill->SetDefaultRoute(&noLegs);
    treadmill->LoadInitialDepoLocation();
    std::vector<std::string> seen;
    // The fourth change is a station beyond the three cities; the city name then stays at C.
    for (int i = 0; i < 4; ++i) seen.push_back(Wrap());
    EXPECT_EQ(seen, (std::vector<std::string>{"start_station", "station", "station", "station"}));
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "C");
}

TEST_F(TreadmillTest, RouteFinishedFiresOnceAtTheLastCity) {
    Build();
    h.rt().BeginConstruction();
    auto* controllerObject = GameObject::Create("controller");
    auto* controller = controllerObject->AddComponent<DefaultTrainController>();
    auto* endScreen = GameObject::Create("end screen");
    // Starts hidden, so finding it active later means that the end of the route opened it.
    endScreen->SetActive(false);
    controller->onEndRewardCanvas = endScreen;
    h.rt().EndConstruction();
    treadmill->trainController = controller;
    treadmill->LoadInitialDepoLocation();
    int opened = 0;
    // City C loads at the eighth change, i = 7. The screen is closed again after each opening, so
    // a repeat during the four further changes would raise the count.
    for (int i = 0; i < 12; ++i) {
        Wrap();
        if (endScreen->activeSelf()) {
            ++opened;
            EXPECT_EQ(i, 7) << "opens when the last city's chunk loads";
            endScreen->SetActive(false);
        }
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(h.store().GetInt("km"), 12);
}

TEST_F(TreadmillTest, CustomRouteRepeatsItsLastLocationAsCompleted) {
    Build();
    // The numbers index AllLocations: 1 is the yard, 0 the forest. The yard carries a station
    // loader, yet on a custom route no chunk counts as a loaded station.
    RedactorRouteData custom("Loop", {1, 0, 1});
    treadmill->ApplyCustomRoute(&custom);
    EXPECT_EQ(treadmill->GetCustomRouteLength(), 3);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(Wrap());
        EXPECT_FALSE(treadmill->IsStationLoaded());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"yard", "forest", "yard", "yard", "yard"}));
    // After the third entry the last location keeps loading under this name, and the kilometres go
    // on counting. The reward is 0, not the 500 of the default route.
    EXPECT_EQ(treadmill->CustomRouteName, "completed");
    EXPECT_EQ(treadmill->GetRouteReward(), 0);
    EXPECT_EQ(h.store().GetInt("km"), 5);
}

TEST_F(TreadmillTest, TheDistanceStopsAtTheLargestCount) {
    Build();
    // One below the limit: the first change reaches the maximum and the second must leave it
    // there, since going past it would overflow a signed int.
    h.store().SetInt("km", std::numeric_limits<int>::max() - 1);
    Wrap();
    Wrap();
    EXPECT_EQ(h.store().GetInt("km"), std::numeric_limits<int>::max());
}

TEST_F(TreadmillTest, CustomRouteWithBadIndexKeepsTheChunkAndRetries) {
    Build();
    // Only indexes 0 and 1 exist, so 7 fails at once. The menu chunk stays in place, but the train
    // still wraps and the kilometre still counts.
    RedactorRouteData custom("Bad", {7, 0});
    treadmill->ApplyCustomRoute(&custom);
    EXPECT_EQ(Wrap(), "menu chunk");
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "[LocationsLoadManager] Индекс локации 7 вне диапазона RoutesDB!"));
    EXPECT_EQ(h.store().GetInt("km"), 1);
    RedactorRouteData empty("Empty", {});
    treadmill->ApplyCustomRoute(&empty);  // ignored
    EXPECT_EQ(treadmill->CustomRouteName, "Bad");
}

TEST_F(TreadmillTest, BadSavedRouteLogsButStillManagesTheMenuChunkAndTraffic) {
    Build(5);
    // Matched as literal text, so rewording the logged message means changing it here too.
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "бля проверь базу данных маршрутов"));
    // Index 5 finds no route, but the menu chunk must still be tracked, or loading the depot could
    // not remove it.
    EXPECT_EQ(treadmill->currentChunk(), menu);
    treadmill->LoadInitialDepoLocation();
    h.Step();
    EXPECT_EQ(GameObject::Find("menu chunk"), nullptr);
    EXPECT_EQ(Wrap(), "start_station");
    EXPECT_EQ(Wrap(), "station");  // no route: every change is a station
    EXPECT_EQ(treadmill->GetRouteReward(), 0);
}

TEST_F(TreadmillTest, ChunkThatSwitchesTrafficOffRestoresItAtTheNextChange) {
    Build();
    // Keeps the station at index 0 and replaces the plain chunk, so both chunks of the first leg
    // switch the traffic off.
    db.DefaultLocations = {db.DefaultLocations[0], Chunk("quiet", false, true)};
    treadmill->LoadInitialDepoLocation();
    Wrap();  // start station
    EXPECT_EQ(Wrap(), "quiet");
    EXPECT_FALSE(traffic->activeSelf());
    // The repeated call must not lose the state to go back to: if it recorded the traffic as
    // already off, the station would later restore it to off.
    treadmill->DisableNpcForThisLocation();  // a second switch-off on the same chunk
    EXPECT_EQ(Wrap(), "quiet");
    h.Step();
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_EQ(Wrap(), "station");
    // The station has no LocationSettings, so the traffic comes back on with this change.
    EXPECT_TRUE(traffic->activeSelf());
}

TEST_F(TreadmillTest, AirportRouteEndsWithItsEndStation) {
    Build();
    treadmill->LoadInitialDepoLocation();
    // Replaces the default route after the depot is loaded. With one distance of 1, a single plain
    // chunk follows the start station, then the route's own EndStation instead of the generic
    // station.
    treadmill->SetAirportRoute();
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "Central");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Wrap());
    EXPECT_EQ(seen, (std::vector<std::string>{"start_station", "plain", "airport_end"}));
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "Airport");
}

TEST_F(TreadmillTest, StationLoaderGuardsItsIndexes) {
    Build();
    auto* loader = GameObject::Create("l")->AddComponent<StationLoader>();
    loader->stationPrefabs = {Chunk("v")};
    // Only variant 0 exists. The call must log and spawn nothing, which the child count of 1 after
    // the next load confirms.
    loader->LoadStationByIndex(3);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "station variant 3 does not exist"));
    loader->stationLowPlatformIndexes = {};  // empty list: any variant
    loader->LoadRandomLowPlatformStation();
    EXPECT_EQ(loader->transform()->childCount(), 1);
    // A listed index without a variant also spawns nothing, so the count stays at 1.
    loader->stationHighPlatformIndexes = {9};
    loader->LoadRandomHighPlatformStation();
    EXPECT_EQ(loader->transform()->childCount(), 1);
}

}  // namespace
