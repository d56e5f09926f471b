// The room service's contract, run on both transports: the in-process core and a real
// roomserver child over ENet.
#include <limits>

#include <gtest/gtest.h>

#include "RoomProbe.h"
#include "engine/core/Object.h"
#include "engine/net/rooms/RoomWire.h"
#include "support/RoomWorld.h"

using namespace engine;
using test::RoomProbe;
using test::RoomTransportKind;
using test::RawPeer;
using test::RoomWorld;

namespace {

// The lobby's way: load the room scene as soon as the room is joined.
struct LoadsOnJoin : NetworkCallbacksComponent {
    // Runs inside the join callback, so the load is asked for before the room's stored messages
    // have found a view to land on.
    void OnJoinedRoom() override { RoomClient::Of(gameObject()->runtime()).LoadLevel("RoomScene"); }
};

// Every test here runs once per transport. Players are addressed by index in the order they were
// added, while the room numbers actors from 1 in the order they join, so after Room() index 1 is
// actor 2. View ids of created objects are the actor number times 1000 plus a counter: B's first
// box is 2001.
class RoomContract : public ::testing::TestWithParam<RoomTransportKind> {
protected:
    RoomWorld::Limits Limits() const { return {}; }
    void SetUp() override { world = std::make_unique<RoomWorld>(GetParam(), Limits()); }

    // Adds a runtime with a probe on scene view 1.
    size_t AddPlayer(const std::string& nick) {
        // The scope must be open before the probe is made, as objects belong to the runtime that
        // is current when they are created.
        auto& h = world->Add(nick);
        Runtime::Scope s(h.rt());
        test::MakeProbeObject(1);
        test::RegisterNetBox(h.rt());
        return world->size() - 1;
    }
    test::ProbeLines& lines(size_t i) { return RoomProbe::Lines(world->at(i).rt()); }
    NetworkView& view(size_t i, int id = 1) {
        // Throws on a missing view, so a test fails with the id in the message instead of going
        // through a null pointer.
        Runtime::Scope s(world->at(i).rt());
        NetworkView* v = world->client(i).FindView(id);
        if (!v) throw std::runtime_error("no view " + std::to_string(id));
        return *v;
    }
    // A "NetBox" created by client i for the whole room.
    GameObject* Box(size_t i) {
        // Gives null when the client refuses the creation, as it does past the object cap.
        Runtime::Scope s(world->at(i).rt());
        return world->client(i).Instantiate("NetBox", Vector3(), Quaternion::identity());
    }
    // A line logged earlier counts too; a test that waits for the same line twice has to clear the
    // log in between.
    bool Saw(size_t i, const std::string& line) {
        return world->StepUntil([&] { return lines(i).Has(line); });
    }
    // Admin "A" in room "R", players B and C as asked.
    void Room(int players) {
        // Four names, so at most four players.
        const char* nicks[] = {"A", "B", "C", "D"};
        for (int i = 0; i < players; ++i) AddPlayer(nicks[i]);
        ASSERT_TRUE(world->CreateRoom(0, "R"));
        // One join at a time keeps the actor numbers predictable: A is 1 and master, B is 2, C is
        // 3.
        for (int i = 1; i < players; ++i) ASSERT_TRUE(world->JoinRoom(i, "R"));
        // Lets the join events run out, so the test starts from a quiet room.
        world->Settle();
    }

    std::unique_ptr<RoomWorld> world;
};

TEST_P(RoomContract, HistoryReplaysMessagesAndObjectsInStoredOrder) {
    Room(1);
    // The stored history becomes note 1, box 1001, note 2, all before B exists, so B can learn of
    // them only by replay.
    view(0).RPC("Note", RoomMessageTarget::AllBuffered, 1);
    ASSERT_NE(Box(0), nullptr);
    view(0).RPC("Note", RoomMessageTarget::AllBuffered, 2);
    view(0).RPC("Note", RoomMessageTarget::All, 3);  // not stored
    world->Settle();

    AddPlayer("B");
    ASSERT_TRUE(world->JoinRoom(1, "R"));
    // Note 2 was stored last, so once it shows the replay is through; the Settle after it gives
    // note 3 time to turn up if it had been stored.
    ASSERT_TRUE(Saw(1, "probe: note 2 from A"));
    world->Settle();
    const auto& l = lines(1);
    int n1 = l.IndexOf("probe: note 1 from A"), box = l.IndexOf("box: created 1001"), n2 = l.IndexOf("probe: note 2 from A");
    // IndexOf gives -1 for a missing line; n1 >= 0 and the rising chain after it rule that out for
    // all three.
    EXPECT_TRUE(n1 >= 0 && box > n1 && n2 > box) << ::testing::PrintToString(l.lines);
    EXPECT_FALSE(l.Has("probe: note 3 from A"));
}

TEST_P(RoomContract, RemovingAViewsMessagesKeepsOtherViews) {
    Room(1);
    { Runtime::Scope s(world->at(0).rt()); test::MakeProbeObject(2, "second"); }
    // B needs both views before it joins, or a replayed message would have no target and its
    // absence would prove nothing.
    AddPlayer("B");
    { Runtime::Scope s(world->at(1).rt()); test::MakeProbeObject(2, "second"); }
    view(0).RPC("Note", RoomMessageTarget::AllBuffered, 1);
    view(0, 2).RPC("Note", RoomMessageTarget::AllBuffered, 9);
    // Drops note 1 from the history but must leave note 9, which was stored on view 2.
    view(0).RemoveBufferedRpcs();
    world->Settle();
    ASSERT_TRUE(world->JoinRoom(1, "R"));
    // Waiting for the kept message first shows that the replay reached B, which gives the missing
    // note 1 its meaning.
    ASSERT_TRUE(Saw(1, "second: note 9 from A"));
    world->Settle();
    EXPECT_FALSE(lines(1).Has("probe: note 1 from A"));
}

TEST_P(RoomContract, OthersSkipsTheSenderAndAllIsHandledInsideTheSend) {
    Room(2);
    view(0).RPC("Note", RoomMessageTarget::Others, 5);
    ASSERT_TRUE(Saw(1, "probe: note 5 from A"));
    // An echo to the sender would need a few frames to arrive, so absence is checked only after
    // these.
    world->Settle();
    EXPECT_FALSE(lines(0).Has("probe: note 5 from A"));

    view(0).RPC("Note", RoomMessageTarget::All, 6);
    EXPECT_TRUE(lines(0).Has("probe: note 6 from A"));  // before any frame ran
    ASSERT_TRUE(Saw(1, "probe: note 6 from A"));
    world->Settle();
    // The server never echoes the sender's own copy.
    EXPECT_EQ(std::count(lines(0).lines.begin(), lines(0).lines.end(), "probe: note 6 from A"), 1);
}

TEST_P(RoomContract, TheServerStampsTheSender) {
    Room(3);
    // Sent by B and read at two other clients, which must both name B.
    view(1).RPC("Note", RoomMessageTarget::Others, 7);
    EXPECT_TRUE(Saw(0, "probe: note 7 from B"));
    EXPECT_TRUE(Saw(2, "probe: note 7 from B"));
}

TEST_P(RoomContract, OnlyTheMasterHandsOnTheRole) {
    Room(3);
    // B, who is not master, tries to take the role for itself; after settling, all three clients
    // must still name actor 1.
    world->client(1).SetMasterClient(*world->client(1).FindPlayer(2));
    world->Settle();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(world->client(i).masterActorNumber(), 1);

    // C is not the lowest actor left, so this cannot be mistaken for the automatic choice made
    // when a master leaves.
    world->client(0).SetMasterClient(*world->client(0).FindPlayer(3));
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Saw(i, "probe: master C"));
    EXPECT_TRUE(world->client(2).isMasterClient());
    EXPECT_FALSE(world->client(0).isMasterClient());
}

TEST_P(RoomContract, AMasterWhoLeavesHandsTheRoleToTheLowestActorAfterTheLeave) {
    Room(3);
    world->client(0).LeaveRoom();
    // Only B and C are checked here; A is out of the room and gets its own "left room" line
    // instead.
    for (size_t i : {1u, 2u}) {
        ASSERT_TRUE(Saw(i, "probe: master B"));
        const auto& l = lines(i);
        // The leave is reported while A still counts as master, hence the "(master)" in its line,
        // and the switch follows.
        EXPECT_LT(l.IndexOf("probe: player left A (master)"), l.IndexOf("probe: master B"));
    }
    EXPECT_TRUE(world->client(1).isMasterClient());
    EXPECT_TRUE(Saw(0, "probe: left room"));
}

TEST_P(RoomContract, EventsWaitWhileASceneLoadsUntilItsComponentsStarted) {
    Room(1);
    view(0).RPC("Note", RoomMessageTarget::AllBuffered, 4);
    world->Settle();

    auto& h = world->Add("B");
    // B gets no probe here: view 1 comes into being only when the room scene loads, so messages
    // handled too early would be lost.
    test::RegisterNetBox(h.rt());
    h.rt().sceneManager().RegisterScene("RoomScene", [] { test::MakeProbeObject(1, "scene"); });
    {
        Runtime::Scope s(h.rt());
        GameObject::Create("lobby")->AddComponent<LoadsOnJoin>();
    }
    ASSERT_TRUE(world->Connect(1));
    world->client(1).JoinRoom("R");
    // Waits for the join alone, without a Settle, so that note 5 is sent as close to the scene
    // load as possible.
    ASSERT_TRUE(world->StepUntil([&] { return world->client(1).InRoom(); }));
    view(0).RPC("Note", RoomMessageTarget::Others, 5);
    ASSERT_TRUE(Saw(1, "scene: note 5 from A"));
    const auto& l = lines(1);
    int start = l.IndexOf("scene: start");
    EXPECT_GE(start, 0);
    // Expected order is start, then stored note 4, then live note 5: waiting events keep their
    // order and none overtakes the scene's Start.
    EXPECT_GT(l.IndexOf("scene: note 4 from A"), start);
    EXPECT_GT(l.IndexOf("scene: note 5 from A"), l.IndexOf("scene: note 4 from A"));
}

TEST_P(RoomContract, ALeaversObjectsAreDestroyedAndLeaveTheHistory) {
    Room(2);
    GameObject* own = Box(1);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(Saw(0, "box: created 2001"));
    // A Ref turns false once its object is destroyed, so it can be polled after the leave where a
    // raw pointer would dangle.
    Ref<NetworkView> remote(world->client(0).FindView(2001));
    ASSERT_TRUE(remote);
    // A message stored on the object's view leaves with it too.
    { Runtime::Scope s(world->at(1).rt()); world->client(1).FindView(2001)->RPC("Note", RoomMessageTarget::OthersBuffered, 8); }
    world->Settle();

    world->client(1).LeaveRoom();
    // The leave must destroy A's copy of the box, not just B's own.
    ASSERT_TRUE(world->StepUntil([&] { return !remote; }));

    // C arrives after the leave, so whatever it sees of view 2001 could come only from the
    // history.
    AddPlayer("C");
    ASSERT_TRUE(world->JoinRoom(2, "R"));
    world->Settle();
    EXPECT_FALSE(lines(2).Has("box: created 2001"));
    EXPECT_FALSE(lines(2).Has("box: note 8 from B"));
}

TEST_P(RoomContract, HiddenRoomsAreNeverListedButCanBeJoinedByName) {
    AddPlayer("A");
    AddPlayer("B");
    AddPlayer("C");
    ASSERT_TRUE(world->Connect(1));
    // B is in the lobby before any room exists and so follows the list through its changes; D,
    // further down, gets it whole.
    world->client(1).JoinLobby();
    ASSERT_TRUE(world->CreateRoom(0, "Open"));
    ASSERT_TRUE(world->CreateRoom(2, "Secret", false));
    ASSERT_TRUE(world->StepUntil([&] { return world->client(1).roomList().size() == 1; }));
    // The count may reach 1 before news of the second room could arrive; settling gives a leaked
    // "Secret" time to show.
    world->Settle();
    ASSERT_EQ(world->client(1).roomList().size(), 1u);
    EXPECT_EQ(world->client(1).roomList()[0].name, "Open");

    ASSERT_TRUE(world->JoinRoom(1, "Secret"));
    EXPECT_EQ(world->client(1).roomName(), "Secret");

    // A late lobby member's full list leaves the hidden room out as well.
    AddPlayer("D");
    ASSERT_TRUE(world->Connect(3));
    world->client(3).JoinLobby();
    ASSERT_TRUE(world->StepUntil([&] { return !world->client(3).roomList().empty(); }));
    world->Settle();
    ASSERT_EQ(world->client(3).roomList().size(), 1u);
    EXPECT_EQ(world->client(3).roomList()[0].name, "Open");
}

TEST_P(RoomContract, ANicknameInUseIsRefused) {
    Room(1);
    AddPlayer("A");
    ASSERT_TRUE(world->Connect(1));
    // Calls the client directly, since a refusal is the expected result here.
    world->client(1).JoinRoom("R");
    EXPECT_TRUE(Saw(1, "probe: join failed " + std::to_string(int(RoomErrorCode::NicknameInUse))));
    EXPECT_FALSE(world->client(1).InRoom());
}

TEST_P(RoomContract, ABadRoomNameIsRefusedByTheServer) {
    AddPlayer("A");
    ASSERT_TRUE(world->Connect(0));
    // Markup, a control character and an empty name.
    for (const char* name : {"<b>big</b>", "tab\there", ""}) {
        // All three refusals log the same line; without clearing, the first would satisfy the
        // later rounds.
        lines(0).lines.clear();
        world->client(0).CreateRoom(name, 20, true);
        EXPECT_TRUE(Saw(0, "probe: create failed " + std::to_string(int(RoomErrorCode::BadRoomName)))) << name;
    }
    EXPECT_FALSE(world->client(0).InRoom());
}

TEST_P(RoomContract, AFullRoomRefusesAJoin) {
    AddPlayer("A");
    AddPlayer("B");
    AddPlayer("C");
    ASSERT_TRUE(world->Connect(0));
    // Room for two: A and B fill it, and C's join is the one refused.
    world->client(0).CreateRoom("Pair", 2, true);
    ASSERT_TRUE(world->StepUntil([&] { return world->client(0).InRoom(); }));
    ASSERT_TRUE(world->JoinRoom(1, "Pair"));
    ASSERT_TRUE(world->Connect(2));
    world->client(2).JoinRoom("Pair");
    EXPECT_TRUE(Saw(2, "probe: join failed " + std::to_string(int(RoomErrorCode::RoomFull))));
}

TEST_P(RoomContract, OnlyTheMasterRemovesAPlayer) {
    Room(3);
    // B is not master, so its request to remove C must change nothing.
    world->client(1).CloseConnection(*world->client(1).FindPlayer(3));
    world->Settle();
    EXPECT_TRUE(world->client(2).InRoom());

    world->client(0).CloseConnection(*world->client(0).FindPlayer(3));
    EXPECT_TRUE(Saw(2, "probe: left room"));
    EXPECT_TRUE(Saw(0, "probe: player left C"));
    EXPECT_TRUE(Saw(1, "probe: player left C"));
    // Being removed costs C the room but not its connection, so it could join another.
    EXPECT_TRUE(world->client(2).IsConnectedAndReady());
}

TEST_P(RoomContract, PosesReachTheOwnersObjectElsewhereAndNeverAnotherOwners) {
    Room(2);
    GameObject* own = Box(1);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(Saw(0, "box: created 2001"));
    Vector3 got;
    int poses = 0;
    // Set on A's copy of B's box, so it counts what really reached the other client.
    world->client(0).FindView(2001)->onPoseReceived = [&](int parent, const Vector3& p, const Quaternion&) {
        EXPECT_EQ(parent, 0);
        got = p;
        ++poses;
    };
    NetworkView* mine = own->GetComponent<NetworkView>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A pose that is not finite is stopped at the sender; the count of 1 at the end confirms it
    // never arrived.
    EXPECT_FALSE(mine->SendPose(0, Vector3(nan, 0, 0), Quaternion::identity()));
    EXPECT_TRUE(mine->SendPose(0, Vector3(1, 2, 3), Quaternion::identity()));
    ASSERT_TRUE(world->StepUntil([&] { return poses > 0; }));
    EXPECT_EQ(got, Vector3(1, 2, 3));

    // A cannot move B's object: refused by its own client and, forged, by the server.
    EXPECT_FALSE(world->client(0).FindView(2001)->SendPose(0, Vector3(9, 9, 9), Quaternion::identity()));
    RawPeer x(*world, "X");
    // The 9 is the number of fields that follow: view id, parent and seven floats. The floats are
    // position (9, 9, 9) and the identity rotation (0, 0, 0, 1).
    roomwire::FrameWriter w(roomwire::Op::Pose, 9);
    w.Int(2001).Int(0);
    for (float v : {9.f, 9.f, 9.f, 0.f, 0.f, 0.f, 1.f}) w.Float(v);
    x.Send(w.Take(), roomwire::kPoseChannel);
    world->Settle();
    // Still 1 after settling: the forged pose for B's view 2001 was not relayed.
    EXPECT_EQ(poses, 1);
}

TEST_P(RoomContract, ThePlayersObjectsAreCappedByTheServer) {
    Room(2);
    // Takes ids 2001 to 2008, the full allowance for one player.
    for (int i = 0; i < 8; ++i) ASSERT_NE(Box(1), nullptr);
    EXPECT_EQ(Box(1), nullptr);  // the creator refuses what the server would
    // Forged past the creator's own check, the server refuses it too.
    RawPeer x(*world, "X");
    // X joins third, so its ids run from 3001 to 3009 and the ninth is the one over the cap.
    for (int k = 1; k <= 9; ++k) {
        // Ten fields: the name, two integers and seven floats.
        roomwire::FrameWriter w(roomwire::Op::Instantiate, 10);
        w.Text("NetBox").Int(x.actor() * 1000 + k).Int(1);
        for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f}) w.Float(v);
        x.Send(w.Take());
    }
    ASSERT_TRUE(Saw(0, "box: created 2008"));
    // The eighth was sent just before the ninth, so once it shows, a short settle is enough for a
    // ninth to appear if it had been let through.
    ASSERT_TRUE(Saw(0, "box: created 3008"));
    world->Settle();
    EXPECT_FALSE(lines(0).Has("box: created 2009"));
    EXPECT_FALSE(lines(0).Has("box: created 3009"));
}

TEST_P(RoomContract, TheServerRefusesStoringAndRemovingOnViewsThatAreNotTheSenders) {
    Room(1);
    view(0).RPC("Note", RoomMessageTarget::AllBuffered, 1);
    world->Settle();
    RawPeer x(*world, "X");
    x.Note(66, RoomMessageTarget::AllBuffered);         // scene view: the master's
    // Tries to erase the history of scene view 1, where A's note 1 is stored.
    x.Send(roomwire::FrameWriter(roomwire::Op::RemoveBuffered, 1).Int(1).Take());
    x.Note(69, RoomMessageTarget::OthersBuffered, 1001);  // A's range
    x.Note(67, RoomMessageTarget::Others);              // allowed: proves the peer is heard
    ASSERT_TRUE(Saw(0, "probe: note 67 from X"));
    world->Settle();
    EXPECT_FALSE(lines(0).Has("probe: note 66 from X"));

    AddPlayer("C");
    // X is a raw peer and not one of the world's clients, so C has index 1.
    ASSERT_TRUE(world->JoinRoom(1, "R"));
    // Note 1 still being replayed shows that X's removal was refused.
    ASSERT_TRUE(Saw(1, "probe: note 1 from A"));
    world->Settle();
    EXPECT_FALSE(lines(1).Has("probe: note 66 from X"));
}

TEST_P(RoomContract, AnOversizeMessageIsDroppedAndTheClientRefusesToSendOne) {
    Room(1);
    RawPeer x(*world, "X");
    std::string big = roomwire::EncodeRpc({0, "Note", 1, RoomMessageTarget::Others, {RoomValue(std::string(16 * 1024, 'a'))}});
    ASSERT_GT(big.size(), RoomLimits::kMaxMessageBytes);
    x.Send(big);
    // Sent on the same connection after the oversize message, so its arrival shows that only the
    // message was dropped, not the peer.
    x.Note(68, RoomMessageTarget::Others);
    ASSERT_TRUE(Saw(0, "probe: note 68 from X"));
    EXPECT_FALSE(x.closedWith(DisconnectCause::RefusedByServer));

    AddPlayer("B");
    ASSERT_TRUE(world->JoinRoom(1, "R"));
    // The text alone is as long as the cap, so any framing around it puts the message over.
    EXPECT_FALSE(view(1).RPC("Note", RoomMessageTarget::All, std::string(RoomLimits::kMaxMessageBytes, 'b')));
    // At the cap as sent, over it once the server has stamped it: the others would refuse it,
    // so the sender does not apply its own copy either.
    std::string text(100, 'b');
    // Grows the text by the slack between the cap and the encoded size. If 100 characters encode
    // to 100 + h bytes, the text becomes cap - h long and the message exactly fills the cap.
    text.resize(100 + RoomLimits::kMaxMessageBytes -
                roomwire::EncodeRpc({0, "Note", 1, RoomMessageTarget::All, {RoomValue(text)}}).size());
    EXPECT_FALSE(view(1).RPC("Note", RoomMessageTarget::All, text));
    // Leaves room for what the server adds, so the stamped message ends exactly at the cap, which
    // is still allowed.
    text.resize(text.size() - roomwire::kRelayOverheadBytes);
    EXPECT_TRUE(view(1).RPC("Note", RoomMessageTarget::All, text));
}

TEST_P(RoomContract, AForgedMessageLeavesOneLineEvenAtTheErrorsOnlyLevel) {
    Room(1);
    // Warnings about forged messages must reach the log even at this level.
    world->client(0).SetLogLevel(RoomClient::LogLevel::Errors);
    RawPeer x(*world, "X");
    for (int i = 0; i < 20; ++i)
        x.Send(roomwire::EncodeRpc({0, "Note", 1, RoomMessageTarget::Others, {RoomValue(std::string("forged"))}}));
    // Well formed and sent last: once it is seen, the twenty forged ones have been handled.
    x.Note(69, RoomMessageTarget::Others);
    ASSERT_TRUE(Saw(0, "probe: note 69 from X"));
    // Hides the fixture's lines() from here on, so the log is read straight from the runtime.
    int lines = 0;
    for (const auto& l : world->at(0).rt().logCapture().Lines())
        lines += l.level == LogLevel::Warning && l.text.find("\"Note\" with wrong arguments dropped") != std::string::npos;
    EXPECT_GE(lines, 1);
    // Two are allowed because the twenty may straddle the one-second limit.
    EXPECT_LE(lines, 2);  // rate-limited: one a second
}

// A fixture of its own, so the flood test can run under tight limits; tests of the base fixture
// are not repeated for it.
class RoomFlood : public RoomContract {};

TEST_P(RoomFlood, AFloodingPeerIsClosedAsRefused) {
    // Replaces the world from SetUp before any player is added, as the limits are fixed when a
    // world is built.
    world = std::make_unique<RoomWorld>(GetParam(), RoomWorld::Limits{20, 16, 8, 2000});
    Room(1);
    RawPeer x(*world, "X");
    // More at once than the saved-up burst of three seconds allows.
    for (int i = 0; i < 70; ++i) x.Note(i, RoomMessageTarget::Others);
    // The peer must learn the reason for the close, not just lose the connection.
    ASSERT_TRUE(world->StepUntil([&] { return x.closedWith(DisconnectCause::RefusedByServer); }));
    // To the rest of the room it looks like an ordinary leave.
    EXPECT_TRUE(Saw(0, "probe: player left X"));
}

// Each TEST_P fixture needs its own instantiation; the one for RoomContract does not cover this
// class. The lambda puts the transport's name into the test name.
INSTANTIATE_TEST_SUITE_P(Transports, RoomFlood,
                         ::testing::Values(RoomTransportKind::InProcess, RoomTransportKind::Enet),
                         [](const auto& info) { return test::RoomTransportName(info.param); });

INSTANTIATE_TEST_SUITE_P(Transports, RoomContract,
                         ::testing::Values(RoomTransportKind::InProcess, RoomTransportKind::Enet),
                         [](const auto& info) { return test::RoomTransportName(info.param); });

}  // namespace
