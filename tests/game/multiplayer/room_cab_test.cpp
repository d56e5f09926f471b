// Doors, head lights, livery and cab sounds shared from the admin to every player.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RoomSceneFixture.h"
#include "content/scenes/mp_scene/RoomCab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "game/multiplayer/MultiPlayerAudioManager.h"
#include "game/multiplayer/MultiPlayerDoorSync.h"
#include "game/multiplayer/MultiPlayerFrontLightsSync.h"
#include "game/multiplayer/MultiPlayerLiveryManager.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/lights/FrontLightsData.h"

using namespace engine;
using test::RoomSceneTest;
using Mode = CarriageDoors::DoorMode;

namespace {

// Counts the pushes of the door state to the carriages.
struct PushCounter : Component, AdvancedCarriageDoorData::IUpdateCarriageListener {
    int pushes = 0;
    void OnUpdateCarriage() override { ++pushes; }
};

// Gives each test the cab components of client i. The usual path is to change something on the
// admin, the first client to enter, let the room settle and compare the components of the others.
// On runs its body in the scope of the client named, which calls that look up or create objects
// need.
class RoomCabTest : public RoomSceneTest {
protected:
    AdvancedCarriageDoorData& doors(size_t i) { return find<AdvancedCarriageDoorData>(i); }
    FrontLightsData& lights(size_t i) { return find<FrontLightsData>(i); }
    MultiPlayerAudioManager& audio(size_t i) { return find<MultiPlayerAudioManager>(i); }
    MultiPlayerLiveryManager& livery(size_t i) { return find<MultiPlayerLiveryManager>(i); }
    // Sets only two of the four doors, so the other two remain Closed and show whether a value
    // lands on the wrong door.
    void SetDoors(size_t i, Mode fl, Mode br, bool cabin) {
        On(i, [&] {
            doors(i).frontLeft = fl;
            doors(i).backRight = br;
            doors(i).cabinLightsEnabled = cabin;
            // The fields are plain data and assigning them tells nobody; this call pushes the new
            // state to the registered listeners.
            doors(i).ForceUpdateCarriage();
        });
    }
    void Transfer(size_t from, size_t to) {
        // The player is looked up through the client that gives the role away. The Settle
        // afterwards lets whatever the new admin sends on taking over reach everyone before a test
        // looks.
        client(from).SetMasterClient(*client(from).FindPlayer(client(to).localActorNumber()));
        Settle();
    }
};

TEST_F(RoomCabTest, DoorsAndLightsAreMirroredAlsoForLateJoiners) {
    size_t a = Enter("A"), b = Enter("B");
    SetDoors(a, Mode::OpenWithStairs, Mode::OpenWithoutStairs, true);
    // Each call moves on by one mode, so two calls take the index from 0 to 2.
    On(a, [&] { lights(a).SwitchFrontLights(); lights(a).SwitchFrontLights(); });
    Settle();
    // C enters after the changes have been delivered and nothing is changed afterwards, so it can
    // only learn the state from what the room hands to a newcomer.
    size_t c = Enter("C");
    for (size_t i : {b, c}) {
        EXPECT_EQ(doors(i).frontLeft, Mode::OpenWithStairs);
        EXPECT_EQ(doors(i).backRight, Mode::OpenWithoutStairs);
        EXPECT_EQ(doors(i).frontRight, Mode::Closed);
        EXPECT_TRUE(doors(i).cabinLightsEnabled);
        EXPECT_EQ(lights(i).frontLightModeIndex, 2);
    }
}

TEST_F(RoomCabTest, TwoDoorMessagesInOneFramePushOnceWithTheSecondState) {
    size_t a = Enter("A"), b = Enter("B");
    PushCounter* counter = nullptr;
    On(b, [&] {
        counter = GameObject::Create("counter")->AddComponent<PushCounter>();
        doors(b).RegisterUpdateCarriageListener(counter);
    });
    // Cleared after registering, so that a push made by the registration itself is not counted.
    counter->pushes = 0;
    On(a, [&] {
        auto* view = find<MultiPlayerDoorSync>(a).networkView();
        // Sent directly through the view, so both messages really go out; two changes to the door
        // data might be merged before sending. The first argument is the front left door, the
        // fourth the back right one and the last the cabin lights.
        view->RPC("ConfigDoors", RoomMessageTarget::Others, 1, 1, 1, 1, false);
        view->RPC("ConfigDoors", RoomMessageTarget::Others, 2, 0, 0, 2, true);
    });
    Settle();
    EXPECT_EQ(counter->pushes, 1);
    EXPECT_EQ(doors(b).frontLeft, Mode::OpenWithStairs);
    EXPECT_EQ(doors(b).backRight, Mode::OpenWithStairs);
}

TEST_F(RoomCabTest, BadOrForgedDoorAndLightMessagesChangeNothing) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    // One message to send: which client sends it, through which object's view, and with what
    // arguments.
    struct Row {
        const char* what;
        size_t from;
        const char* view;
        const char* message;
        RoomArgs args;
    };
    // The first four rows come from the admin and carry an index out of range; the last four carry
    // usable values but come from B, who is not the admin. Each group therefore exercises one
    // check alone.
    const Row rows[] = {
        {"door index 3", a, content::room_cab::DoorState, "ConfigDoors", {3, 0, 0, 0, true}},
        {"negative door index", a, content::room_cab::DoorState, "ConfigDoors", {0, 0, 0, -1, true}},
        {"light index 9", a, content::room_cab::FrontLights, "ConfigFrontLights", {9}},
        {"negative light index", a, content::room_cab::FrontLights, "ConfigFrontLights", {-1}},
        {"doors from a player", b, content::room_cab::DoorState, "ConfigDoors", {2, 2, 2, 2, true}},
        {"lights from a player", b, content::room_cab::FrontLights, "ConfigFrontLights", {3}},
        {"livery from a player", b, content::room_cab::Livery, "SyncLiveryRPC", {std::string("loco"), 2}},
        {"horn from a player", b, content::room_cab::Audio, "RPC_SyncTifon", {true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The admin's livery loaders broadcast its own livery; a forged message must not move it.
        std::map<size_t, std::string> liveryBefore;
        // Recorded anew for each row and client, because the livery has no fixed starting value to
        // compare with, unlike the doors, lights and horn.
        for (size_t i : {a, b, c}) liveryBefore[i] = livery(i).CurrentLiveryTag();
        // SendRpc on the view goes past the components' own sending methods, so whatever stops the
        // message has to act on arrival.
        On(row.from, [&] { GameObject::Find(row.view)->GetComponent<NetworkView>()->SendRpc(row.message, RoomMessageTarget::Others, row.args); });
        Settle();
        // The state is not reset between rows: a row that got through would also make the
        // following ones fail. The sender is checked as well.
        for (size_t i : {a, b, c}) {
            EXPECT_EQ(doors(i).frontLeft, Mode::Closed);
            EXPECT_EQ(doors(i).backRight, Mode::Closed);
            EXPECT_FALSE(doors(i).cabinLightsEnabled);
            EXPECT_EQ(lights(i).frontLightModeIndex, 0);
            EXPECT_EQ(livery(i).CurrentLiveryTag(), liveryBefore[i]);
            EXPECT_FALSE(audio(i).isTifonPressed());
        }
    }
}

TEST_F(RoomCabTest, ANewAdminHandsOnTheDoorsAndLightsItShows) {
    size_t a = Enter("A"), b = Enter("B");
    SetDoors(a, Mode::OpenWithoutStairs, Mode::Closed, false);
    Settle();
    Transfer(a, b);
    // C enters when B is already admin, and B itself only heard the doors from A.
    size_t c = Enter("C");
    EXPECT_EQ(doors(c).frontLeft, Mode::OpenWithoutStairs);

    // A client that never heard the doors (its history was gone when it entered) becomes admin:
    // it hands on what it shows, not values nobody can apply.
    On(b, [&] {
        // B is the admin now, so the buffered messages are dropped through B's views. D then
        // enters a room with no door or light state to replay.
        find<MultiPlayerDoorSync>(b).networkView()->RemoveBufferedRpcs();
        find<MultiPlayerFrontLightsSync>(b).networkView()->RemoveBufferedRpcs();
    });
    Settle();
    size_t d = Enter("D");
    // Confirms the setup: -1 means that D has not received a state. Without this the rest would
    // not exercise a takeover by a client that heard nothing.
    ASSERT_EQ(find<MultiPlayerDoorSync>(d).lastFrontLeft(), -1);
    ASSERT_EQ(find<MultiPlayerFrontLightsSync>(d).lastSentIndex(), -1);
    On(d, [&] {
        // The fields are changed without ForceUpdateCarriage and before D has the role, so C can
        // only get these values through the transfer that follows.
        doors(d).backRight = Mode::OpenWithStairs;
        lights(d).frontLightModeIndex = 3;
    });
    Transfer(b, d);
    EXPECT_EQ(doors(c).backRight, Mode::OpenWithStairs);
    EXPECT_EQ(lights(c).frontLightModeIndex, 3);
}

TEST_F(RoomCabTest, TheLastLiveryStaysInTheHistoryAndANewAdminSendsItAgain) {
    size_t a = Enter("A"), b = Enter("B");
    // Collects tag and id in order of arrival on B. The listener holds a reference to this list,
    // so it must live as long as the messages are delivered.
    std::vector<std::pair<std::string, int32_t>> heard;
    On(b, [&] { livery(b).OnLiveryUpdated.AddListener([&](const std::string& t, int32_t id) { heard.emplace_back(t, id); }); });
    On(a, [&] {
        // Both go out without a frame between them. B has to hear both in this order, while a
        // client entering later needs only the second.
        livery(a).BroadcastNewLivery("loco_electric", 1);
        livery(a).BroadcastNewLivery("loco_diesel", 0);
    });
    On(b, [&] { livery(b).BroadcastNewLivery("loco_shunter", 3); });  // not the admin: nothing
    Settle();
    // Two entries also prove that B's own attempt did not raise the event on B itself.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int32_t>>{{"loco_electric", 1}, {"loco_diesel", 0}}));
    EXPECT_EQ(livery(a).CurrentLiveryTag(), "loco_diesel");
    size_t c = Enter("C");
    EXPECT_EQ(livery(c).CurrentLiveryTag(), "loco_diesel");
    EXPECT_EQ(livery(c).CurrentLiveryId(), 0);
    Transfer(a, b);
    // A leaves only after B has taken over and had time to send. D enters with A gone, so the
    // livery it shows rests on what B sent again.
    client(a).LeaveRoom();
    Settle();
    size_t d = Enter("D");
    EXPECT_EQ(livery(d).CurrentLiveryTag(), "loco_diesel");
}

TEST_F(RoomCabTest, AHeldHornIsReleasedEverywhereAfterTenSeconds) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    // The matching pointer-up is held back on purpose, so the release seen below can only come
    // from the time limit.
    On(a, [&] { audio(a).TifonPointerDown(); });
    Settle();
    for (size_t i : {a, b, c}) {
        EXPECT_TRUE(audio(i).isTifonPressed());
        EXPECT_NE(audio(i).tifonState(), MultiPlayerAudioManager::SoundState::Off);
    }
    world.StepAll(500);
    for (size_t i : {a, b, c}) {
        EXPECT_FALSE(audio(i).isTifonPressed());
        // The closing part of the sound may still be playing, so the test rules out only starting
        // and looping and does not demand Off.
        EXPECT_NE(audio(i).tifonState(), MultiPlayerAudioManager::SoundState::Starting);
        EXPECT_NE(audio(i).tifonState(), MultiPlayerAudioManager::SoundState::Looping);
    }
    // The late release changes nothing; the next press sounds again.
    On(a, [&] { audio(a).TifonPointerUp(); });
    Settle();
    EXPECT_FALSE(audio(b).isTifonPressed());
    // A fresh press shows that neither the time limit nor the late release leaves the horn
    // blocked.
    On(a, [&] { audio(a).TifonPointerDown(); });
    Settle();
    EXPECT_EQ(audio(b).tifonState(), MultiPlayerAudioManager::SoundState::Starting);
    // A master change lets every control go.
    Transfer(a, b);
    for (size_t i : {a, b, c}) EXPECT_FALSE(audio(i).isTifonPressed());
}

TEST_F(RoomCabTest, TheInteriorSoundFollowsThePlayersSeatAndTheBrakeSoundTheControl) {
    size_t a = Enter("A"), b = Enter("B");
    AudioSource* inside = audio(b).internalTrainSound.get();
    AudioSource* brakes = audio(b).brakesAudioSource.get();
    world.StepAll(1);
    EXPECT_FALSE(inside->enabled());
    // The seat flag is set by hand, without boarding, which separates the sound from the avatar's
    // movement.
    sync(b).minePlayerInTrain = true;
    On(a, [&] { audio(a).BrakesPointerDown(); });
    Settle();
    EXPECT_TRUE(inside->enabled());
    EXPECT_EQ(inside->pitch(), 0.0f);  // standing still
    EXPECT_TRUE(brakes->enabled());
    // The two sounds have different sources: the brake sound follows the admin's control on A, the
    // interior sound only B's own flag. Both are switched off together, and each has to stop for
    // its own reason.
    On(a, [&] { audio(a).BrakesPointerUp(); });
    sync(b).minePlayerInTrain = false;
    Settle();
    EXPECT_FALSE(inside->enabled());
    EXPECT_FALSE(brakes->enabled());
}

}  // namespace
