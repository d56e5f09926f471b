// The shared train between an admin and players: motion, the choice of train, the lock, late
// joiners, and what broken or forged train messages do.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "content/scenes/mp_scene/RoomTrain.h"
#include "content/scenes/parts/TrainEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "game/data/Catalogue.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/RoomTrack.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/train/BogieUniversalController.h"
#include "game/world/editors/TrainSerializer.h"

using namespace engine;
using test::RoomSceneTest;
namespace rt_ = content::room_train;

namespace {

// The helpers take the index that Enter returned for a client, so a test can act on one client and
// read the result on another.
class RoomTrainTest : public RoomSceneTest {
protected:
    MultiPlayerTrainController& controller(size_t i) { return find<MultiPlayerTrainController>(i); }
    MultiPlayerTrainReceiver& receiver(size_t i) { return find<MultiPlayerTrainReceiver>(i); }
    // Travel runs towards smaller z, because a driven train has a negative speed.
    float z(size_t i) { return receiver(i).trainTransform->position().z; }
    // The names of the models under a holder, as shown on client i.
    std::vector<std::string> Models(size_t i, const char* holder) {
        Runtime::Scope s(world.at(i).rt());
        std::vector<std::string> names;
        // A replaced model can still hang under its holder while its destruction is pending.
        // Counting it would make a swap look like two trains.
        for (Transform* child : Holder(i, holder)->children())
            if (!child->gameObject()->IsDestroyPending()) names.push_back(child->gameObject()->name());
        return names;
    }
    Transform* Holder(size_t i, const char* holder) {
        MultiPlayerTrainReceiver& r = receiver(i);
        // Any name other than CustomHolder selects the default holder, so a mistyped name does not
        // fail here.
        return std::string(holder) == rt_::CustomHolder ? r.customTrainTransform.get() : r.defaultTrainTransform.get();
    }
    Button* SlotButton(size_t i, int slot) {
        // The slot's button must exist under the selector panel, since the result of Find is used
        // unchecked.
        return controller(i).selectTrainPanel->transform()->Find(rt_::SlotButton(slot))->gameObject()->GetComponent<Button>();
    }
    // Sends straight through the controller's network view, past the controller's own methods.
    // That lets a test send values, or pick a sender, that those methods would turn down.
    void Send(size_t i, const std::string& name, RoomArgs args, RoomMessageTarget target = RoomMessageTarget::All) {
        On(i, [&] { controller(i).networkView()->SendRpc(name, target, std::move(args)); });
    }
    // Turns seconds into frames of 0.02 s, so 1 becomes 50 and 16 becomes 800. Rounding matters
    // because the float division may land just beside a whole number, where a plain cast could
    // lose a frame.
    void Seconds(float s) { world.StepAll(static_cast<int>(std::lround(s / 0.02f))); }
};

// Three carriages at z 0, 22 and 44, with locomotive 0 in front, a plain car between and
// locomotive 1 last. The two locomotives have different indices so that a test can tell which one
// sets the performance.
std::string TwoLocomotiveTrain() {
    return TrainSerializer::Serialize({RedactorCarriageData(true, 0, 0.0f), RedactorCarriageData(false, 0, 22.0f),
                                       RedactorCarriageData(true, 1, 44.0f)})
        .value();
}

TEST_F(RoomTrainTest, TheAdminsThrottleDrivesTheSameTrainOnEveryClient) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    for (size_t i : {a, b, c}) {
        EXPECT_EQ(receiver(i)._trainID, 0);
        EXPECT_EQ(Models(i, rt_::DefaultHolder).size(), 1u);
    }
    Seconds(1);  // the mass monitor reports the first model's mass
    ASSERT_GT(controller(a)._trainMassKg, 0);
    On(a, [&] { controller(a).UpdateAppendSpeedPressed(true); });
    // The other clients learn of the speed later than the admin. Their reading is therefore held
    // against the admin's recent readings, with a margin of 1, and not against the reading of the
    // same frame.
    test::RecentRange admin(75);
    for (int frame = 1; frame <= 500; ++frame) {
        world.StepAll(1);
        admin.Add(receiver(a).GetDisplaySpeed());
        // The admin is sampled on each frame, but the others are compared on frames 50, 100 and so
        // on up to 500, ten times in all.
        if (frame % 50) continue;
        for (size_t i : {b, c}) EXPECT_TRUE(admin.Holds(receiver(i).GetDisplaySpeed(), 1)) << frame;
    }
    EXPECT_GT(receiver(a).GetDisplaySpeed(), 10);
    On(a, [&] {
        controller(a).UpdateAppendSpeedPressed(false);
        // Sends the position outside its periodic schedule, so the comparison below need not wait
        // for the next regular message.
        controller(a).ForceConfigPosition();
    });
    world.StepAll(1);
    // One frame of travel at most lies between the send and the landing.
    for (size_t i : {b, c}) EXPECT_NEAR(z(i), z(a), 2 * std::fabs(receiver(a)._trainSpeed));
    On(a, [&] { controller(a).UpdateDescentSpeedPressed(true); });
    // All three must stand at exactly 0 before the positions are compared. While any of them still
    // rolled, a position message would be out of date as soon as it was applied.
    ASSERT_TRUE(world.StepUntil([&] { return receiver(a)._trainSpeed == 0 && receiver(b)._trainSpeed == 0 && receiver(c)._trainSpeed == 0; }));
    Seconds(16);  // the next periodic position message
    // Exact equality is fair here: the trains stand still, so each client keeps the very value
    // that the message carried.
    for (size_t i : {b, c}) EXPECT_EQ(z(i), z(a));
    // Every bogie of the shown model follows the shared speed instead of removing itself.
    On(b, [&] { EXPECT_GT(FindObjectsOfType<BogieUniversalController>().size(), 0u); });
}

// Uses a lone receiver with no room or controller, so the speed changes come from the calls made
// here and not from messages.
TEST_F(RoomTrainTest, ReceivedSpeedsAreSmoothedOrSnapped) {
    test::Harness h;
    Runtime::Scope s(h.rt());
    auto* r = GameObject::Create("train")->AddComponent<MultiPlayerTrainReceiver>();
    struct Row {
        float shown, received;
        bool locked;
        float after;  // the shown speed once the message is taken
    };
    // A gap of more than 1 is taken at once, and a smaller or equal one leaves the shown speed for
    // later steps to move. From -2, a received -3 has a gap of exactly 1 and waits, while -3.0001
    // snaps. A locked message snaps even with a gap of 0.1.
    const Row rows[] = {
        {-2.0f, -2.5f, false, -2.0f},    // half a unit: smoothed
        {-2.0f, -3.0f, false, -2.0f},    // exactly one unit: smoothed
        {-2.0f, -3.0001f, false, -3.0001f},
        {-2.0f, -2.1f, true, -2.1f},     // the lock is taken at once
    };
    for (const Row& row : rows) {
        r->_trainSpeed = row.shown;
        r->LoadTrainPropertiesDataToReceiver(row.received, false, row.locked);
        EXPECT_FLOAT_EQ(r->_trainSpeed, row.after) << row.received;
    }
    r->_trainSpeed = -2.0f;
    // The last row left a locked state behind. This message carries no lock, and its gap of 0.5 is
    // small enough to be smoothed: the first step covers 0.06 * 0.5 = 0.03.
    r->LoadTrainPropertiesDataToReceiver(-2.5f, false, false);
    r->ManageActualTrainMovement();
    EXPECT_FLOAT_EQ(r->_trainSpeed, -2.03f);  // 6 % of the gap per 0.02 s step
    int steps = 1;
    // Closing 6 % of the gap per step would still leave about 0.001 after 99 steps (0.5 *
    // 0.94^99). Reaching -2.5 exactly in under 100 steps therefore needs a final jump onto the
    // target. The cap of 1000 ends the loop if that never happens.
    while (r->_trainSpeed != -2.5f && steps < 1000) {
        r->ManageActualTrainMovement();
        ++steps;
    }
    EXPECT_LT(steps, 100);
    // A position moves the train along z only.
    r->trainTransform = GameObject::Create("root")->transform();
    // x and y are given values other than 0 so that a position message that overwrote them would
    // show.
    r->trainTransform->SetPosition({1.5f, 2.0f, 10.0f});
    r->LoadTrainPositionDataToReceiver(-700.0f);
    EXPECT_EQ(r->trainTransform->position(), Vector3(1.5f, 2.0f, -700.0f));
    // The shown number has no sign although the speeds are negative. Both rows fit a factor of 30
    // with halves rounded to the even number: 7.5 gives 8 and 22.5 gives 22.
    for (auto [speed, shown] : {std::pair{-0.25f, 8}, std::pair{-0.75f, 22}}) {
        r->_trainSpeed = speed;
        EXPECT_EQ(r->GetDisplaySpeed(), shown);
    }
}

TEST_F(RoomTrainTest, TheEndOfTrackLockHoldsForEveryClientAndALaterAdmin) {
    size_t a = Enter("A"), b = Enter("B");
    Seconds(1);
    On(a, [&] { controller(a).UpdateAppendSpeedPressed(true); });
    Seconds(3);
    // The train is already moving here, so the lock has to stop it and not merely keep it at rest.
    On(a, [&] { controller(a).LockTrainSpeed(); });
    Settle();
    for (size_t i : {a, b}) {
        EXPECT_TRUE(controller(i)._isSpeedLocked);
        EXPECT_EQ(receiver(i)._trainSpeed, 0.0f);
    }
    // Throttle, brake and collision slowdown are all tried, because each is a separate way in
    // which the speed could change under the lock.
    On(a, [&] {
        controller(a).UpdateAppendSpeedPressed(true);
        controller(a).UpdateDescentSpeedPressed(true);
        controller(a).ApplyCollisionSlowdown(0.5f);
    });
    // The press is dropped, not remembered, so no held throttle is waiting behind the lock.
    EXPECT_FALSE(controller(a)._appendSpeedPressed);
    Seconds(2);
    EXPECT_EQ(receiver(a)._trainSpeed, 0.0f);
    // B becomes admin without having set the lock itself. Its controller must refuse the throttle
    // on the strength of the state it received.
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    On(b, [&] { controller(b).UpdateAppendSpeedPressed(true); });
    Seconds(2);
    for (size_t i : {a, b}) EXPECT_EQ(receiver(i)._trainSpeed, 0.0f);
}

// Past the far bound the route sets the train back; one that nobody sets back (the route is
// switched off here) stops at the end of the track instead of running off the world.
TEST_F(RoomTrainTest, ATrainNotSetBackAtTheFarBoundStopsAtTheTracksEnd) {
    size_t a = Enter("A");
    Seconds(1);
    find<MultiPlayerChunkGenerator>(a).SetEnabled(false);
    On(a, [&] {
        // Travel goes towards smaller z, so adding 20 places the train 20 units short of the far
        // bound.
        receiver(a).trainTransform->SetPosition({0, 0, RoomTrack::kFarBoundZ + 20});
        controller(a).UpdateAppendSpeedPressed(true);
    });
    Seconds(60);
    EXPECT_TRUE(controller(a)._isSpeedLocked);
    EXPECT_LT(z(a), RoomTrack::kFarBoundZ);
    // kFastestSpeed is negative, so this limit lies beyond the bound. Together the two checks say
    // that the train passes the bound but stops within three frames' travel at top speed.
    EXPECT_GT(z(a), RoomTrack::kFarBoundZ + 3 * RoomTrack::kFastestSpeed);
}

TEST_F(RoomTrainTest, TheAdminChoosesACatalogueTrainItsDistanceAllows) {
    // B's distance is stored in the callback passed to Enter, while A gets none. The same
    // catalogue must then offer the two clients different trains.
    size_t a = Enter("A"), b = Enter("B", 1, [](Runtime& rt) { rt.store().SetInt("km", 100); });
    auto& trains = find<MultiPlayerTrainController>(a).trainData->AllTrains;
    ASSERT_GT(trains.size(), 8u);
    // These two catalogue values carry the test: -1 leaves train 5 open to a client with no
    // distance, and 10 closes train 2 to it. If the catalogue changes, the test stops here instead
    // of failing later for an unclear reason.
    ASSERT_EQ(trains[5]->MinKm, -1);
    ASSERT_EQ(trains[2]->MinKm, 10);
    // The buttons follow each client's own distance.
    EXPECT_FALSE(controller(a).trainSelectButtons[2]->interactable());
    EXPECT_TRUE(controller(a).trainSelectButtons[5]->interactable());
    EXPECT_TRUE(controller(b).trainSelectButtons[8]->interactable());

    // The driving panel is the admin's, and gives way to the selector.
    EXPECT_TRUE(controller(a).adminControlPanel->activeSelf());
    EXPECT_FALSE(controller(b).adminControlPanel->activeSelf());
    On(a, [&] { controller(a).OpenTrainSelector(); });
    world.StepAll(1);
    EXPECT_FALSE(controller(a).adminControlPanel->activeSelf());
    EXPECT_TRUE(controller(a).selectTrainPanel->activeSelf());
    On(a, [&] { controller(a).SetNewDefaultTrain(2); });  // 10 km needed, none driven
    Settle();
    EXPECT_EQ(receiver(b)._trainID, 0);
    On(a, [&] { controller(a).SetNewDefaultTrain(5); });
    Settle();
    for (size_t i : {a, b}) {
        EXPECT_EQ(receiver(i)._trainID, 5);
        EXPECT_EQ(Models(i, rt_::DefaultHolder), std::vector<std::string>{"TRAIN_regional_dmu"});
    }
    EXPECT_FALSE(controller(a).selectTrainPanel->activeSelf());
    EXPECT_TRUE(controller(a).adminControlPanel->activeSelf());
    EXPECT_EQ(find<MultiPlayerChatManager>(b).messages().back(), "<color=#FFEB04>A is selecting new train</color>");
    // The same choice again is re-sent but builds nothing new.
    GameObject* model = nullptr;
    // Keeps the model object itself, because a rebuilt train would have the same name and count
    // and could not be told apart by those.
    On(b, [&] { model = Holder(b, rt_::DefaultHolder)->GetChild(0)->gameObject(); });
    On(a, [&] { controller(a).SetNewDefaultTrain(5); });
    Settle();
    On(b, [&] { EXPECT_EQ(Holder(b, rt_::DefaultHolder)->GetChild(0)->gameObject(), model); });
    // Only the admin chooses.
    On(b, [&] { controller(b).SetNewDefaultTrain(8); });
    Settle();
    // B has 100 km and its button for train 8 is open, so the refusal comes from B not being the
    // admin and not from its distance.
    EXPECT_EQ(receiver(a)._trainID, 5);
}

TEST_F(RoomTrainTest, ASlotsCustomTrainIsBuiltEverywhereAndTheSecondLocomotiveDrives) {
    const std::string record = TwoLocomotiveTrain();
    // Slot 1 is written into A's store alone. The other clients can build this train only from the
    // record that the room sends them.
    size_t a = Enter("A", 1, [&](Runtime& rt) {
        rt.store().SetString(content::train_editor::SlotNameKey(1), "Mine");
        rt.store().SetString(content::train_editor::SlotRecordKey(1), record);
    });
    size_t b = Enter("B"), c = Enter("C");
    // B opens the selector too, although it is not the admin, so that the state of its own slot
    // button can be read.
    for (size_t i : {a, b}) On(i, [&] { controller(i).OpenTrainSelector(); });
    world.StepAll(1);
    Button* slot = SlotButton(a, 1);
    EXPECT_TRUE(slot->interactable());
    EXPECT_FALSE(SlotButton(b, 1)->interactable());

    // Goes through the button and not through SetNewCustomTrainData, so the link from the slot to
    // its stored record is tested as well.
    On(a, [&] { slot->onClick.Invoke(); });
    Settle();
    for (size_t i : {a, b, c}) {
        SCOPED_TRACE(i);
        // -2 is the train index that stands for a custom train. The record travels beside it,
        // since the index alone does not say what to build.
        EXPECT_EQ(receiver(i)._trainID, -2);
        EXPECT_EQ(receiver(i)._customTrainData, record);
        EXPECT_EQ(Models(i, rt_::CustomHolder).size(), 3u);
        EXPECT_TRUE(Models(i, rt_::DefaultHolder).empty());
        On(i, [&] {
            auto& db = SO::Catalogue::Current().trains;
            // The record holds locomotive 0 at z 0 and locomotive 1 at z 44. The performance comes
            // from the second, so taking the first locomotive found would fail here.
            EXPECT_EQ(db.CustomTrainPerformance, db.LocomotiveOrderedHolders[1]);
        });
    }
    EXPECT_EQ(controller(a).GetActiveTrainData(), receiver(a).GetTrainCurrentHolder());
    On(a, [&] {
        auto* holder = Holder(a, rt_::CustomHolder);
        EXPECT_EQ(holder->GetChild(2)->localPosition().z, 44.0f);
    });
    // The mass monitor of the custom holder reports the new cars and the model drives.
    Seconds(1);
    On(a, [&] { controller(a).UpdateAppendSpeedPressed(true); });
    Seconds(2);
    // Read on B, to show that the custom train's speed also reaches a client that does not drive.
    // Forward motion is negative.
    EXPECT_LT(receiver(b)._trainSpeed, 0);

    // The same record again builds nothing; after a catalogue train it is built again.
    GameObject* first = nullptr;
    On(b, [&] { first = Holder(b, rt_::CustomHolder)->GetChild(0)->gameObject(); });
    On(a, [&] { controller(a).SetNewCustomTrainData(record); });
    Settle();
    On(b, [&] { EXPECT_EQ(Holder(b, rt_::CustomHolder)->GetChild(0)->gameObject(), first); });
    On(a, [&] { controller(a).SetNewDefaultTrain(0); });
    Settle();
    // This record equals the last custom one, yet the catalogue train has since taken its place.
    // Skipping the build because the text is unchanged would leave the custom holder empty.
    On(a, [&] { controller(a).SetNewCustomTrainData(record); });
    Settle();
    EXPECT_EQ(Models(b, rt_::CustomHolder).size(), 3u);
    EXPECT_EQ(receiver(b)._trainID, -2);
}

TEST_F(RoomTrainTest, ASlotRecordTheAdminCannotBuildIsNotSelectedAndTheTrainStays) {
    size_t a = Enter("A"), b = Enter("B");
    // Moves away from train 0, which clients start with, so that a fall back to the starting train
    // cannot pass for the train having stayed.
    On(a, [&] { controller(a).SetNewDefaultTrain(1); });
    Settle();
    // One text is no record at all, the other comes from a train without carriages.
    for (const std::string& bad : {std::string("not a record"), TrainSerializer::Serialize({}).value_or("")}) {
        On(a, [&] { controller(a).SetNewCustomTrainData(bad); });
        Settle();
        EXPECT_TRUE(world.at(a).LogContains(LogLevel::Warning, "This custom train cannot be built"));
        for (size_t i : {a, b}) EXPECT_EQ(receiver(i)._trainID, 1) << i;
        EXPECT_EQ(controller(a).GetActiveTrainData(), receiver(a).GetTrainCurrentHolder());
    }
    // A client that joins now takes the train from the room, so this also shows that the refused
    // records did not become the room's choice.
    size_t c = Enter("C");
    EXPECT_EQ(receiver(c)._trainID, 1);
}

TEST_F(RoomTrainTest, LateJoinersSeeTheLatestTrainAlsoAfterAnAdminTransfer) {
    size_t a = Enter("A"), b = Enter("B");
    On(a, [&] { controller(a).SetNewCustomTrainData(TwoLocomotiveTrain()); });
    Settle();
    // The doors change after the train does, so C must receive both states and not just the most
    // recent message.
    On(a, [&] { controller(a).SwitchDoorsAreOpen(); });
    Settle();
    size_t c = Enter("C");
    EXPECT_EQ(receiver(c)._trainID, -2);
    EXPECT_EQ(Models(c, rt_::CustomHolder).size(), 3u);
    EXPECT_TRUE(receiver(c).GetDoorsState());

    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    On(b, [&] { controller(b).SetNewDefaultTrain(1); });
    Settle();
    // A leaves before D enters, so what D sees cannot depend on the admin who first chose a train
    // and opened the doors.
    client(a).LeaveRoom();
    Settle();
    size_t d = Enter("D");
    EXPECT_EQ(receiver(d)._trainID, 1);
    // A opened the doors before the transfer and before B changed the train. Neither step may
    // close them for a late joiner.
    EXPECT_TRUE(receiver(d).GetDoorsState());
    EXPECT_EQ(Models(d, rt_::DefaultHolder).size(), 1u);
}

TEST_F(RoomTrainTest, BrokenOrForgedTrainMessagesChangeNothing) {
    size_t a = Enter("A"), b = Enter("B");
    On(a, [&] { controller(a).SetNewCustomTrainData(TwoLocomotiveTrain()); });
    Settle();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        size_t from;
        const char* message;
        RoomArgs args;
    };
    // The first three rows carry usable values but come from a player, so the sender must be what
    // rules them out. The others come from the admin, so there the content must be refused.
    const Row rows[] = {
        {"a train choice from a player", b, "ConfigTrainTypeDataRPC", {0, std::string("none")}},
        {"a speed from a player", b, "ConfigTrainPropertiesDataRPC", {-3.0f, true, true}},
        {"a position from a player", b, "ConfigTrainPositionDataRPC", {100.0f}},
        {"a NaN speed", a, "ConfigTrainPropertiesDataRPC", {nan, true, false}},
        {"a positive speed", a, "ConfigTrainPropertiesDataRPC", {2.0f, true, false}},
        {"an infinite speed", a, "ConfigTrainPropertiesDataRPC", {-inf, true, false}},
        {"a NaN position", a, "ConfigTrainPositionDataRPC", {nan}},
        {"a position far off the track", a, "ConfigTrainPositionDataRPC", {1e30f}},
        {"an undecodable train record", a, "ConfigTrainTypeDataRPC", {-2, std::string("not base64!")}},
        {"a record with a partial entry", a, "ConfigTrainTypeDataRPC", {-2, std::string("AQAAAAAAAA==")}},
        {"no train", a, "ConfigTrainTypeDataRPC", {-1, std::string("x")}},
        {"a custom train of none", a, "ConfigTrainTypeDataRPC", {-2, std::string("none")}},
        {"an index past the catalogue", a, "ConfigTrainTypeDataRPC", {999, std::string("none")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Others leaves out the sender: a player's message is judged by the admin, and the admin's
        // by the player.
        Send(row.from, row.message, row.args, RoomMessageTarget::Others);
        Settle();
        for (size_t i : {a, b}) {
            EXPECT_EQ(receiver(i)._trainID, -2);
            EXPECT_EQ(Models(i, rt_::CustomHolder).size(), 3u);
            EXPECT_FALSE(controller(i)._isSpeedLocked);
            // The speed rows all carry open doors, so a message that is refused for its speed but
            // still applied in part would show here.
            EXPECT_FALSE(receiver(i).GetDoorsState());
            // A NaN that got in would stay, since arithmetic on NaN gives NaN again, and each
            // later row would then fail too.
            EXPECT_TRUE(std::isfinite(receiver(i)._trainSpeed));
            EXPECT_TRUE(std::isfinite(z(i)));
        }
    }
    EXPECT_TRUE(world.at(b).LogContains(LogLevel::Warning, "Room custom train record refused, the train shown stays: the text is not valid Base64"));
    // The train stays shown and the next good record of the same index is built.
    const std::string one = TrainSerializer::Serialize({RedactorCarriageData(true, 2, 0.0f)}).value();
    // The index stays -2 and the record alone differs. A receiver that compared just the index
    // would keep the old three carriages instead of showing one.
    On(a, [&] { controller(a).SetNewCustomTrainData(one); });
    Settle();
    EXPECT_EQ(Models(b, rt_::CustomHolder).size(), 1u);
    EXPECT_EQ(receiver(b)._customTrainData, one);
}

}  // namespace
