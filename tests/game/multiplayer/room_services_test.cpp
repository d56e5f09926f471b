// The room-wide services with an admin, players and late joiners in one process.
#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "content/ContentBoot.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "game/multiplayer/MultiPlayerInitialSetup.h"

using namespace engine;
using test::RoomSceneTest;

namespace {

// Gives the tests the sync's own view, so they can send its messages by name with values of their
// choice. The fixture argument is not used.
NetworkView& View(RoomSceneTest&, MultiPlayerGlobalSync& s) { return *s.networkView(); }

// Created before the room scene, so ahead of the sync in creation order: only the sync's
// execution order puts it first.
struct AdminFlagReader : NetworkCallbacksComponent {
    // One entry for each master change heard, holding the admin flag as it stood during that
    // callback.
    std::vector<bool> seen;
    void OnMasterClientSwitched(RoomPlayer) override {
        seen.push_back(FindObjectOfType<MultiPlayerGlobalSync>()->minePlayerAdmin);
    }
};

// The admin flag is checked on both sides after the transfer, since the old master has to drop it
// as well as the new one gain it.
TEST_F(RoomSceneTest, EachClientSpawnsItsAvatarForEveryoneAndTheAdminFlagFollowsTheMaster) {
    size_t a = Enter("A"), b = Enter("B");
    ASSERT_NE(avatar(a), nullptr);
    ASSERT_NE(avatar(b), nullptr);
    EXPECT_TRUE(avatar(a)->initialized);
    EXPECT_EQ(sync(a).minePlayerManager.get(), avatar(a));
    {
        // Both avatars exist on both clients, the spawner is gone.
        Runtime::Scope s(world.at(a).rt());
        // Two avatars in A's runtime alone: its own and the copy of B's.
        EXPECT_EQ(FindObjectsOfType<test::FakeAvatar>().size(), 2u);
        EXPECT_EQ(FindObjectOfType<MultiPlayerInitialSetup>(), nullptr);
    }
    EXPECT_TRUE(sync(a).minePlayerAdmin);
    EXPECT_FALSE(sync(b).minePlayerAdmin);

    // The new master is looked up by actor number in A's own player list, because each client
    // keeps its own record of the players.
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    EXPECT_FALSE(sync(a).minePlayerAdmin);
    EXPECT_TRUE(sync(b).minePlayerAdmin);
}

TEST_F(RoomSceneTest, TheSyncHearsAMasterChangeBeforeEveryOtherRoomComponent) {
    size_t a = Enter("A");
    AdminFlagReader* reader = nullptr;
    size_t b = Enter("B", 1, [&](Runtime&) {
        auto* go = GameObject::Create("early");
        // Keeps the object alive through the load of the room scene, so it is still there, and
        // older than the sync, when the master changes.
        DontDestroyOnLoad(go);
        reader = go->AddComponent<AdminFlagReader>();
    });
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    // A single true shows two things: the callback came once, and the sync had already updated its
    // flag. Had the reader been called first, it would have recorded false.
    EXPECT_EQ(reader->seen, std::vector<bool>{true});
}

// The second argument of Enter is the build number. The notice depends on who enters: D with 9
// reaches the clients with 8, 8 and 7, each once, and not D itself.
TEST_F(RoomSceneTest, ALowerBuildHearsOfAHigherOneAndNobodyElse) {
    size_t a = Enter("A", 8), b = Enter("B", 8);
    EXPECT_EQ(events(a).lowVersion + events(b).lowVersion, 0);  // equal builds, sender included
    size_t c = Enter("C", 7);
    // C is lower than both clients already in the room, yet even C hears nothing, because the
    // entry of a lower build raises no notice.
    EXPECT_EQ(events(a).lowVersion + events(b).lowVersion + events(c).lowVersion, 0);
    size_t d = Enter("D", 9);
    EXPECT_EQ(events(a).lowVersion, 1);
    EXPECT_EQ(events(b).lowVersion, 1);
    EXPECT_EQ(events(c).lowVersion, 1);
    EXPECT_EQ(events(d).lowVersion, 0);
    // A notice only: everybody stays.
    for (size_t i : {a, b, c, d}) EXPECT_TRUE(client(i).InRoom());
}

TEST_F(RoomSceneTest, AKickFindsItsPlayerByNicknameOrByAvatarView) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    // View id -1 belongs to no avatar, so the match has to come from the nickname.
    View(*this, sync(a)).RPC("BanPlayer", RoomMessageTarget::All, -1, std::string("B"));
    Settle();
    EXPECT_EQ(events(b).banned, 1);
    EXPECT_EQ(events(c).banned, 0);
    // Every client records the nickname, the kicked one included, so a player who later becomes
    // admin already has the list.
    for (size_t i : {a, b, c}) EXPECT_EQ(sync(i).bannedPlayers(), std::vector<std::string>{"B"});

    // The view id matches C's avatar though the nickname does not.
    const int cView = avatar(c)->GetComponent<NetworkView>()->viewID;
    // Here the nickname belongs to nobody in the room, which leaves the view id as the only way to
    // find C.
    View(*this, sync(a)).RPC("BanPlayer", RoomMessageTarget::All, cView, std::string("someone else"));
    Settle();
    EXPECT_EQ(events(c).banned, 1);
    // The counters add up over the whole test, so 1 means that B was not hit a second time.
    EXPECT_EQ(events(b).banned, 1);

    View(*this, sync(a)).RPC("MutePlayer", RoomMessageTarget::All, cView);
    Settle();
    EXPECT_EQ(events(c).muted, 1);
    EXPECT_EQ(events(b).muted, 0);
}

TEST_F(RoomSceneTest, AKickedPlayerWhoReturnsIsKickedAgainUntilTheAdminNeverSawTheKick) {
    size_t a = Enter("A"), b = Enter("B");
    View(*this, sync(a)).RPC("BanPlayer", RoomMessageTarget::All, -1, std::string("B"));
    Settle();
    client(b).LeaveRoom();
    Settle();

    // Entering again under the same nickname gives a new client with its own counters, so the 1
    // below comes from this entry and not from the first kick.
    size_t b2 = Enter("B");
    EXPECT_EQ(events(b2).banned, 1);

    // A newcomer after the kick becomes admin: it never learnt the kick list.
    client(b2).LeaveRoom();
    Settle();
    size_t c = Enter("C");
    // A stays in the room and still has B on its list, but is no longer the master. The final zero
    // therefore shows that the current admin's list decides, and C's is empty.
    client(a).SetMasterClient(*client(a).FindPlayer(client(c).localActorNumber()));
    Settle();
    size_t b3 = Enter("B");
    EXPECT_EQ(events(b3).banned, 0);
    EXPECT_TRUE(sync(c).bannedPlayers().empty());
}

// Applying the environment overwrites the ambient light, so a colour painted on B beforehand
// serves as a marker: if it survives, nothing was applied.
TEST_F(RoomSceneTest, SetTimeAppliesOnlyAChangedPair) {
    size_t a = Enter("A");
    size_t b = Enter("B");
    const int32_t t = setup(a).lastLoadedTimeId();
    ASSERT_GE(t, 0);
    EXPECT_EQ(setup(b).lastLoadedTimeId(), t);
    EXPECT_EQ(setup(b).lastLoadedSeasonId(), setup(a).lastLoadedSeasonId());

    auto ambient = [&](size_t i) { Runtime::Scope s(world.at(i).rt()); return RenderSettings::ambientLight(); };
    auto paint = [&](size_t i) { Runtime::Scope s(world.at(i).rt()); RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1)); };
    paint(b);
    { Runtime::Scope s(world.at(a).rt()); setup(a).BroadcastEnvironmentSettings(t, setup(a).lastLoadedSeasonId()); }
    Settle();
    EXPECT_EQ(ambient(b), Color(0.1f, 0.2f, 0.3f, 1));  // the same pair: nothing applied

    // Steps to another season and stays within 0 to 2, for example 2 becomes 0, so the pair
    // differs whatever season was loaded first.
    const int32_t season = (setup(a).lastLoadedSeasonId() + 1) % 3;
    { Runtime::Scope s(world.at(a).rt()); setup(a).BroadcastEnvironmentSettings(t, season); }
    Settle();
    EXPECT_NE(ambient(b), Color(0.1f, 0.2f, 0.3f, 1));  // only the season changed: both again
    EXPECT_EQ(setup(b).lastLoadedSeasonId(), season);
    EXPECT_EQ(setup(a).lastLoadedSeasonId(), season);  // the admin's own copy applies too
}

TEST_F(RoomSceneTest, ANewAdminResendsItsTimeAndALateJoinerGetsIt) {
    size_t a = Enter("A");
    size_t b = Enter("B");
    { Runtime::Scope s(world.at(a).rt()); setup(a).BroadcastEnvironmentSettings(2, 1); }
    Settle();
    ASSERT_EQ(setup(b).lastLoadedTimeId(), 2);
    // The transfer and the wait after it have to come before A leaves, so that B has time to send
    // the pair again as the new admin.
    client(a).SetMasterClient(*client(a).FindPlayer(client(b).localActorNumber()));
    Settle();
    // The old admin leaves: only a history re-sent by the new one can still apply.
    client(a).LeaveRoom();
    Settle();
    size_t c = Enter("C");
    EXPECT_EQ(setup(c).lastLoadedTimeId(), 2);
    EXPECT_EQ(setup(c).lastLoadedSeasonId(), 1);
}

TEST_F(RoomSceneTest, AvatarLooksCountOnlyFromTheAvatarsOwner) {
    size_t a = Enter("A"), b = Enter("B");
    const int bView = avatar(b)->GetComponent<NetworkView>()->viewID;
    // Looks at the copy of B's avatar on A, the receiving side. It searches afresh on each call
    // and needs A's runtime to be current.
    auto remoteB = [&]() -> test::FakeAvatar* {
        Runtime::Scope s(world.at(a).rt());
        return client(a).FindView(bView)->GetComponent<test::FakeAvatar>();
    };
    View(*this, sync(b)).RPC("ConfigPlayerData", RoomMessageTarget::All, bView, 3, 4, true);
    Settle();
    // An ASSERT, because the next lines index the first element and would read past the end of an
    // empty vector.
    ASSERT_EQ(remoteB()->looks.size(), 1u);
    EXPECT_EQ(remoteB()->looks[0].skinIndex, 3);
    EXPECT_TRUE(remoteB()->looks[0].inTrain);

    // A forging B's look, and a look for a view no avatar has.
    View(*this, sync(a)).RPC("ConfigPlayerData", RoomMessageTarget::All, bView, 9, 9, false);
    View(*this, sync(b)).RPC("ConfigPlayerData", RoomMessageTarget::All, 777, 1, 1, false);
    Settle();
    // The count is still 1, so neither message was recorded: not the one sent by A for B's avatar,
    // nor the one for view 777.
    EXPECT_EQ(remoteB()->looks.size(), 1u);
}

TEST_F(RoomSceneTest, ALostConnectionIsStoredAndTheMenuShowsItAndLeavingTheSceneDisconnects) {
    size_t a = Enter("A");
    size_t b = Enter("B");
    client(b).Disconnect();
    Settle();
    {
        // The room has nothing to show without its connection: the menu shows the stored cause.
        Runtime::Scope s(world.at(b).rt());
        EXPECT_EQ(KeyValueStore::Current().GetString("NetworkErrorLog", ""), "LeftByClient");
        EXPECT_EQ(world.at(b).rt().sceneManager().GetActiveScene().name, "Menu");
        GameObject* cause = GameObject::Find("DisconnectCause");
        ASSERT_NE(cause, nullptr);
        EXPECT_EQ(cause->GetComponent<TextLabel>()->text(), "LeftByClient");
    }
    EXPECT_TRUE(world.at(b).LogContains(LogLevel::Warning, "Room service disconnected: LeftByClient"));

    // The test never calls Disconnect on A. Leaving the room scene has to end the connection by
    // itself.
    world.at(a).rt().sceneManager().LoadSceneAsync("FreeDrive");
    Settle();
    EXPECT_FALSE(client(a).IsConnected());
}

// Uses a harness of its own instead of the fixture's clients, so the scene is loaded with no room
// joined. The load is asynchronous and needs the stepped frames before its result can be checked.
TEST_F(RoomSceneTest, TheRoomSceneWithoutARoomCreatesNoAvatar) {
    test::Harness h;
    Runtime::Scope s(h.rt());
    ASSERT_TRUE(content::Boot(h.rt()));
    h.rt().sceneManager().LoadSceneAsync(content::kMultiPlayerScene);
    h.StepFrames(3);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "MP scene loaded, but not in room"));
    EXPECT_EQ(FindObjectOfType<test::FakeAvatar>(), nullptr);
}

}  // namespace
