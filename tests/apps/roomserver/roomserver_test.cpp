// The room server program itself: its help, its shutdown and its own peer time-out.
#include <cstdio>
#include <sys/wait.h>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/RoomClient.h"
#include "support/RoomServerProcess.h"
#include "support/RoomWorld.h"

using namespace engine;
using test::RoomTransportKind;
using test::RoomWorld;

namespace {

struct CauseProbe : NetworkCallbacksComponent {
    // Starts as None, so a test can tell that no disconnect has been reported yet from any real
    // cause.
    DisconnectCause cause = DisconnectCause::None;
    std::string left;
    void OnDisconnected(DisconnectCause c) override { cause = c; }
    void OnPlayerLeftRoom(RoomPlayer p) override { left = p.nickName; }
};

// The runtime's scope is entered just for the creation and left on return. The caller gets a plain
// pointer to a component it does not own.
CauseProbe* Probe(test::Harness& h) {
    Runtime::Scope s(h.rt());
    return GameObject::Create("probe")->AddComponent<CauseProbe>();
}

TEST(RoomServer, HelpDescribesTheListenAddress) {
    // The single quotes keep a path with spaces in one piece, since popen hands the command to a
    // shell.
    std::string cmd = "'" + test::RoomServerProcess::Binary().string() + "' --help";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose gives the wait status, and 0 means a normal exit with code 0. The loop above has read
    // to the end of the output first, so the program is not cut off while still writing.
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_NE(out.find("--listen HOST:PORT"), std::string::npos);
}

TEST(RoomServer, StoppingClosesEveryPeerAsClosedByServer) {
    test::RoomServerProcess server;
    test::Harness h;
    RoomClient& c = RoomClient::Of(h.rt());
    const std::string address = server.address();
    c.SetTransportFactory([address] { return std::make_unique<EnetRoomTransport>(address); });
    CauseProbe* probe = Probe(h);
    c.ConnectUsingSettings();
    ASSERT_TRUE(h.StepUntil([&] { c.WaitForActivity(1); return c.IsConnectedAndReady(); }, 3000));
    const int status = server.Stop();  // SIGTERM: the server says goodbye before it exits
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; death by
    // an unhandled signal fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(h.StepUntil([&] { c.WaitForActivity(1); return !c.IsConnected(); }, 3000));
    EXPECT_EQ(probe->cause, DisconnectCause::ClosedByServer);
}

TEST(RoomServer, AVanishedMasterTimesOutAndTheRoleMovesOn) {
    RoomWorld world(RoomTransportKind::Enet, RoomWorld::Limits{120, 16, 8, 800});
    world.Add("A");
    world.Add("B");
    CauseProbe* probe = Probe(world.at(1));
    ASSERT_TRUE(world.CreateRoom(0, "R"));
    ASSERT_TRUE(world.JoinRoom(1, "R"));
    // A stops answering: its runtime, and so its transport, is never stepped again.
    bool moved = false;
    // Only client 1 is stepped and waited on. The bound of 2000 rounds turns a role that never
    // moves into a failed check instead of a hang.
    for (int i = 0; i < 2000 && !moved; ++i) {
        world.at(1).Step();
        world.client(1).WaitForActivity(5);
        moved = world.client(1).isMasterClient();
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(probe->left, "A");
}

TEST(RoomServer, NoServerAtTheAddressEndsAsNoAnswer) {
    std::string address;
    {
        // The inner block ends this object's life before the client connects; only the copied
        // address string outlives it.
        test::RoomServerProcess gone;  // a port that surely was free a moment ago
        address = gone.address();
    }
    test::Harness h;
    RoomClient& c = RoomClient::Of(h.rt());
    c.SetPeerTimeoutMs(300);
    c.SetTransportFactory([address] { return std::make_unique<EnetRoomTransport>(address); });
    CauseProbe* probe = Probe(h);
    // Starting the attempt succeeds even with nobody listening; the failure arrives later through
    // the callback, so the wait below watches the probe's cause.
    ASSERT_TRUE(c.ConnectUsingSettings());
    ASSERT_TRUE(h.StepUntil([&] { c.WaitForActivity(5); return probe->cause != DisconnectCause::None; }, 2000));
    EXPECT_EQ(probe->cause, DisconnectCause::NoAnswer);
    EXPECT_EQ(c.disconnectCause(), DisconnectCause::NoAnswer);
}

}  // namespace
