// The shared route: the admin's chunk choices built alike on every client, custom routes from
// the admin's slots, late joiners, the trip text, and broken or forged route messages.
#include <limits>

#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "content/scenes/mp_scene/RoomRoute.h"
#include "content/scenes/parts/RouteChooser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/world/editors/RouteSerializer.h"

using namespace engine;
using test::RoomSceneTest;

namespace {

// Each client is addressed by the index that Enter returned for it, and the helpers read that
// client's own copy of the route. The tests change the route on the admin, let the clients settle,
// then compare the copies. Nothing here hands a value from one client to another, so agreement has
// to come through the room's messages.
class RoomRouteTest : public RoomSceneTest {
protected:
    MultiPlayerChunkGenerator& gen(size_t i) { return find<MultiPlayerChunkGenerator>(i); }
    // Gives an empty string while no chunk is loaded, so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string chunk(size_t i) {
        GameObject* c = gen(i).loadedChunk();
        return c ? c->name() : "";
    }
    float z(size_t i) { return find<MultiPlayerTrainReceiver>(i).trainTransform->position().z; }
    // Carries the shared train past the far bound on the admin.
    void SetBack(size_t admin) {
        // The train is only moved here. The new chunk, the higher generation and the return to z =
        // 4000 follow while the clients settle, so a check placed before Settle would still see
        // the old state.
        On(admin, [&] {
            Transform* t = find<MultiPlayerTrainReceiver>(admin).trainTransform.get();
            t->SetPosition({0, 0, -3876.0f});
        });
        Settle();
    }
    // GameObject::Find takes no runtime argument, so the scope has to make client i current first.
    // The label must already exist, as neither lookup is checked for null.
    std::string trip(size_t i) {
        Runtime::Scope s(world.at(i).rt());
        return GameObject::Find(content::room_route::TripText)->GetComponent<TextLabel>()->text();
    }
    // The positions are compared as exact floats, so call this while the train stands still, as it
    // does throughout these tests. The trace adds the client's index to a failure, and EXPECT lets
    // the remaining comparisons run.
    void SameRouteEverywhere(std::initializer_list<size_t> clients, size_t admin) {
        for (size_t i : clients) {
            SCOPED_TRACE(i);
            EXPECT_EQ(gen(i).currentGeneration(), gen(admin).currentGeneration());
            EXPECT_EQ(chunk(i), chunk(admin));
            EXPECT_EQ(gen(i).inputStationTypeID(), gen(admin).inputStationTypeID());
            EXPECT_EQ(gen(i).GetKmToNextStation(), gen(admin).GetKmToNextStation());
            EXPECT_EQ(gen(i).IsCustomRouteApplied(), gen(admin).IsCustomRouteApplied());
            EXPECT_EQ(gen(i).GetActiveRouteName(), gen(admin).GetActiveRouteName());
            EXPECT_EQ(z(i), z(admin));
        }
    }
    // Writes the name and the record under two separate keys, with the name inside the record as
    // well. It is meant for the callback given to Enter, so that the slot is filled before that
    // client's room scene is built.
    void StoreRoute(Runtime& rt, int slot, const std::string& name, std::vector<int32_t> locations) {
        rt.store().SetString(content::route_chooser::SlotNameKey(slot), name);
        rt.store().SetString(content::route_chooser::SlotRecordKey(slot),
                             RouteSerializer::Serialize(RedactorRouteData(name, std::move(locations))));
    }
    // Fires the click event itself instead of driving a pointer press. That is why it can also be
    // used on a slot whose button is not interactable, as the empty slot test does.
    void LoadSlot(size_t i, int slot) {
        On(i, [&] {
            GameObject* panel = find<MultiPlayerTrainController>(i).adminControlPanel.get();
            panel->transform()->Find(content::room_route::SlotButton(slot))->gameObject()->GetComponent<Button>()->onClick.Invoke();
        });
        Settle();
    }
};

// The generation starts at 1 and rises by one per set-back: 4 after the loop, still 4 after the
// master change, and 5 after the new admin's set-back.
TEST_F(RoomRouteTest, EveryClientBuildsTheAdminsChunksOnePerGeneration) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    EXPECT_EQ(chunk(a), "chunk_station");
    EXPECT_EQ(gen(a).currentGeneration(), 1);
    // The exact length varies, so only its range is fixed here. A lower bound of 3 agrees with the
    // loop below, which makes three set-backs and expects no station in any of them.
    EXPECT_GE(gen(a).GetKmToNextStation(), 3);
    EXPECT_LE(gen(a).GetKmToNextStation(), 7);
    SameRouteEverywhere({b, c}, a);
    for (int back = 1; back <= 3; ++back) {
        SetBack(a);
        EXPECT_EQ(gen(a).currentGeneration(), 1 + back);
        EXPECT_EQ(z(a), 4000.0f);
        EXPECT_NE(chunk(a), "chunk_station");
        SameRouteEverywhere({b, c}, a);
    }
    // A master change re-sends the state without rebuilding anything.
    GameObject* built = gen(b).loadedChunk();
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    // Compares the object's address, not its name: a chunk rebuilt from the same choice would
    // carry the same name and go unnoticed.
    EXPECT_EQ(gen(b).loadedChunk(), built);
    EXPECT_EQ(gen(c).currentGeneration(), 4);
    // The set-back is now made on B, since the route follows whoever is the master at that moment.
    SetBack(b);
    SameRouteEverywhere({a, c}, b);
    EXPECT_EQ(gen(c).currentGeneration(), 5);
}

TEST_F(RoomRouteTest, ACustomRouteFromASlotRunsToItsEndAndLateJoinersSeeItAtOnce) {
    // The route is stored on A alone, so what B and C show of it must have reached them through
    // the room. Its indices 0 and 4 appear below as location_forest and location_village_station.
    size_t a = Enter("A", 1, [this](Runtime& rt) { StoreRoute(rt, 2, "Around the lake and back again twice", {0, 4}); });
    size_t b = Enter("B");
    LoadSlot(a, 2);
    EXPECT_TRUE(gen(b).IsCustomRouteApplied());
    EXPECT_EQ(chunk(b), "chunk_station");  // the current chunk stays
    EXPECT_EQ(find<MultiPlayerChatManager>(b).messages().back(),
              "<color=#FFEB04>A is selecting new custom route</color>");
    size_t c = Enter("C");
    EXPECT_EQ(gen(c).GetActiveRouteName(), "Around the lake and back again twice");
    // Both locations are still ahead, because loading a route leaves the current chunk in place
    // and uses up none of them.
    EXPECT_EQ(gen(c).GetCustomRouteRemainingKm(), 2);
    // The label shows the first 18 characters of the name, "Around the lake an", while
    // GetActiveRouteName above returns it whole.
    EXPECT_EQ(trip(c), "Room: R\nSpeed: 0 km/h\nRoute: Around the lake an\n2 km left");

    SetBack(a);
    EXPECT_EQ(chunk(c), "location_forest");
    SetBack(a);
    EXPECT_EQ(chunk(c), "location_village_station");
    // The route counts as completed as soon as its last location is loaded, not when the train
    // leaves it, so the trip text already shows 0 km left.
    EXPECT_TRUE(gen(c).isCustomRouteCompleted());
    EXPECT_EQ(trip(b), "Room: R\nSpeed: 0 km/h\nRoute: completed\n0 km left");
    SetBack(a);  // the last location repeats
    EXPECT_EQ(chunk(c), "location_village_station");
    SameRouteEverywhere({b, c}, a);

    On(a, [&] { gen(a).ResetToDefaultRoute(); });
    Settle();
    for (size_t i : {a, b, c}) {
        EXPECT_FALSE(gen(i).IsCustomRouteApplied());
        EXPECT_EQ(gen(i).GetActiveRouteName(), "default");
        // The default stretch has a varying length, so each client has to hold the admin's value
        // and not one of its own.
        EXPECT_EQ(gen(i).GetKmToNextStation(), gen(a).GetKmToNextStation());
    }
    // A reset, like loading a route, does not touch the chunk in view. The set-back that follows
    // is the first to take a chunk from outside the location list.
    EXPECT_EQ(chunk(c), "location_village_station");
    SetBack(a);
    EXPECT_FALSE(gen(c).isCurrentChunkFromAllLocations());
}

// The bad entry still uses up its step. The first set-back meets 99, logs the error and moves the
// generation from 1 to 2, and the second goes on to index 1, location_field.
TEST_F(RoomRouteTest, ALocationOutsideTheCatalogueIsSkippedWithAnError) {
    size_t a = Enter("A", 1, [this](Runtime& rt) { StoreRoute(rt, 0, "Bad", {99, 1}); });
    size_t b = Enter("B");
    LoadSlot(a, 0);
    SetBack(a);
    EXPECT_TRUE(world.at(a).LogContains(LogLevel::Error, "[MultiPlayerChunkGenerator] Индекс локации 99 вне границ AllLocations!"));
    EXPECT_EQ(gen(b).currentGeneration(), 2);  // the previous chunk again, as a new generation
    SetBack(a);
    EXPECT_EQ(chunk(b), "location_field");
}

TEST_F(RoomRouteTest, BrokenOrForgedRouteMessagesChangeNothing) {
    size_t a = Enter("A"), b = Enter("B");
    const int32_t maxInt = std::numeric_limits<int32_t>::max();
    struct Row {
        const char* what;
        size_t from;
        const char* message;
        RoomArgs args;
    };
    // With two locations the valid steps are 0 and 1, so step 2 in the table is the first one past
    // the end.
    const std::vector<int32_t> two{0, 1};
    // The first UpdateChunkRPC value is the chunk, the third the generation and the last the
    // stretch. Generations 50 and 7 lie ahead of the current 1, so those rows cannot pass just
    // because their number is old.
    const Row rows[] = {
        {"a chunk from a player", b, "UpdateChunkRPC", {1, 0, 50, false, false, 0, 3}},
        {"a route from a player", b, "SyncCustomRouteStateRPC", {std::string("x"), two, 0, false}},
        {"the largest generation", a, "UpdateChunkRPC", {1, 0, maxInt, false, false, 0, 3}},
        {"a negative generation", a, "UpdateChunkRPC", {1, 0, -5, false, false, 0, 3}},
        {"a chunk past its list", a, "UpdateChunkRPC", {99, 0, 7, false, false, 0, 3}},
        {"a negative chunk", a, "UpdateChunkRPC", {-1, 0, 7, true, false, 0, 3}},
        {"a stretch past any route", a, "UpdateChunkRPC", {1, 0, 7, false, false, 0, maxInt}},
        {"a route step past its list", a, "SyncCustomRouteStateRPC", {std::string("x"), two, 2, false}},
        {"a negative route step", a, "SyncCustomRouteStateRPC", {std::string("x"), two, -1, false}},
        {"an empty route", a, "SyncCustomRouteStateRPC", {std::string("x"), std::vector<int32_t>{}, 0, false}},
    };
    // Taken once before the loop, so a change let through by one row also shows up in the rows
    // after it.
    const int32_t generation = gen(b).currentGeneration();
    const std::string built = chunk(b);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Sends by message name straight through the view, so the generator's own methods on the
        // sending side are not involved.
        On(row.from, [&] { gen(row.from).networkView()->SendRpc(row.message, RoomMessageTarget::Others, row.args); });
        Settle();
        EXPECT_EQ(gen(b).currentGeneration(), generation);
        EXPECT_EQ(chunk(b), built);
        EXPECT_FALSE(gen(b).IsCustomRouteApplied());
        // The messages go to Others, so the admin receives just the rows that B sends and is
        // checked for those.
        if (row.from == b) {
            EXPECT_EQ(gen(a).currentGeneration(), generation);
            EXPECT_FALSE(gen(a).IsCustomRouteApplied());
        }
    }
    EXPECT_TRUE(world.at(b).LogContains(LogLevel::Error, "[MultiPlayerChunkGenerator] Некорректный chunkID 99 (isFromAllLocations: False)"));
    // Nothing is left broken: the next chunk change arrives as usual.
    SetBack(a);
    // This also covers the row with the largest generation: had B taken it over, no later int32_t
    // number could be higher, and the admin's next change could not count as newer.
    EXPECT_EQ(gen(b).currentGeneration(), generation + 1);
    SameRouteEverywhere({b}, a);
}

TEST_F(RoomRouteTest, AnEmptyRouteSlotOffersNothing) {
    size_t a = Enter("A", 1, [](Runtime& rt) { rt.store().SetString(content::route_chooser::SlotRecordKey(1), "AAAA"); });
    On(a, [&] {
        GameObject* panel = find<MultiPlayerTrainController>(a).adminControlPanel.get();
        Transform* slot = panel->transform()->Find(content::room_route::SlotButton(1));
        EXPECT_FALSE(slot->gameObject()->GetComponent<Button>()->interactable());
        EXPECT_EQ(slot->Find("Caption")->gameObject()->GetComponent<TextLabel>()->text(), "[no data]");
    });
    // The disabled button is bypassed here, so the handler has to cope with the unusable record by
    // itself.
    LoadSlot(a, 1);  // a record of 3 bytes decodes to no route
    EXPECT_FALSE(gen(a).IsCustomRouteApplied());
}

}  // namespace
