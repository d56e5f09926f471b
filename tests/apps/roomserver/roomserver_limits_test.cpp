// The room server program against peers that break ENet's own manners: they never
// acknowledge, never finish a handshake, send packets far over the cap, or vanish. Raw ENet
// hosts on 127.0.0.x stand in for them; a player is a real room client.
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <enet/enet.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/rooms/EnetLibrary.h"
#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/net/rooms/RoomWire.h"
#include "support/Harness.h"
#include "support/RoomServerProcess.h"
#include "support/RoomWorld.h"

using namespace engine;
using roomwire::FrameWriter;
using roomwire::Op;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// An ENet host with as many peers as asked, bound to a loopback address of its own, that does
// only what the test says: a connection it does not service never acknowledges anything.
class RawHost {
public:
    RawHost(const char* localIp, size_t peers) {
        EnsureEnet();
        ENetAddress local{};
        enet_address_set_host_ip(&local, localIp);
        local.port = 0;
        _host = enet_host_create(&local, peers, 2, 0, 0);
        if (!_host) throw std::runtime_error("raw host: cannot bind");
    }
    ~RawHost() { enet_host_destroy(_host); }
    ENetPeer* Connect(int port) {
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = static_cast<enet_uint16>(port);
        return enet_host_connect(_host, &a, 2, 0);
    }
    void Send(ENetPeer* p, const std::string& bytes) {
        enet_peer_send(p, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    // Sends what is queued without reading anything, so nothing is ever acknowledged.
    void Flush() { enet_host_flush(_host); }
    // Services for a while; counts what happened.
    void Service(int ms, const std::function<void(const ENetEvent&)>& on = {}) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        ENetEvent ev;
        while (Clock::now() < until) {
            while (enet_host_service(_host, &ev, 5) > 0) {
                if (on) on(ev);
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            }
        }
    }
    // Connects, greets and waits for the welcome.
    ENetPeer* Greeted(int port) {
        ENetPeer* p = Connect(port);
        bool connected = false, welcomed = false;
        for (int i = 0; i < 300 && !welcomed; ++i)
            Service(10, [&](const ENetEvent& ev) {
                if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                    connected = true;
                    Send(p, FrameWriter(Op::Hello, 1).Int(roomwire::kProtocol).Take());
                }
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    auto f = roomwire::DecodeFrame(ev.packet->data, ev.packet->dataLength);
                    welcomed |= f && f->op() == Op::Welcome;
                }
            });
        if (!connected || !welcomed) throw std::runtime_error("raw host: no welcome");
        return p;
    }

private:
    ENetHost* _host = nullptr;
};

// A room client in its own runtime, connected to the server at `address`.
struct Player {
    test::Harness h;
    RoomClient& c = RoomClient::Of(h.rt());
    explicit Player(const std::string& address, int timeoutMs = 10000) {
        c.NickName = "P";
        c.SetPeerTimeoutMs(timeoutMs);
        c.SetTransportFactory([address] { return std::make_unique<EnetRoomTransport>(address); });
    }
    bool StepUntil(const std::function<bool()>& pred, double seconds) {
        const auto start = Clock::now();
        while (SecondsSince(start) < seconds) {
            if (pred()) return true;
            h.Step();
            c.WaitForActivity(2);
        }
        return pred();
    }
    bool Ready(double seconds) {
        c.ConnectUsingSettings();
        return StepUntil([&] { return c.IsConnectedAndReady(); }, seconds);
    }
};

TEST(RoomServerLimits, APeerThatNeverAcknowledgesIsDroppedBeforeItHoldsTheServersMemory) {
    test::RoomServerProcess server({"--max-rate", "100000", "--max-rate-per-address", "100000"});
    RawHost fillers("127.0.0.1", 8);
    // Four players fill their shares of the history with messages near the cap.
    const std::string text(RoomLimits::kMaxMessageBytes - 64, 'h');
    std::vector<ENetPeer*> filling;
    for (int i = 0; i < 4; ++i) {
        ENetPeer* p = fillers.Greeted(server.port());
        const std::string nick = "F" + std::to_string(i);
        fillers.Send(p, i == 0 ? FrameWriter(Op::CreateRoom, 4).Text("R").Int(20).Bool(true).Text(nick).Take()
                               : FrameWriter(Op::JoinRoom, 2).Text("R").Text(nick).Take());
        fillers.Service(100);
        const int first = (i + 1) * RoomLimits::kViewsPerActor + 1;
        FrameWriter w(Op::Instantiate, 10);
        w.Text("Box").Int(first).Int(3);
        for (int k = 0; k < 6; ++k) w.Float(0);
        fillers.Send(p, w.Float(1).Take());
        for (int k = 0; k < 40; ++k)
            fillers.Send(p, roomwire::EncodeRpc({0, "Note", first + k % 3, RoomMessageTarget::OthersBuffered, {RoomValue(text)}}));
        fillers.Service(200);
        filling.push_back(p);
    }
    fillers.Service(1500);
    const long idle = server.residentKb();

    RawHost probe("127.0.0.1", 1);
    ENetPeer* p = probe.Greeted(server.port());
    for (int cycle = 0; cycle < 100; ++cycle) {
        probe.Send(p, FrameWriter(Op::JoinRoom, 2).Text("R").Text("X").Take());
        probe.Send(p, FrameWriter(Op::LeaveRoom, 0).Take());
        probe.Send(p, FrameWriter(Op::JoinLobby, 0).Take());
        probe.Flush();
        fillers.Service(20);
    }
    fillers.Service(500);
    EXPECT_TRUE(server.running());
    EXPECT_LT(server.peakResidentKb() - idle, 64 * 1024) << "idle " << idle << " KiB";
    Player late(server.address());
    EXPECT_TRUE(late.Ready(5));
}

TEST(RoomServerLimits, AnOversizePacketIsRefusedBeforeItIsAssembled) {
    test::RoomServerProcess server;
    RawHost sender("127.0.0.1", 1);
    ENetPeer* p = sender.Greeted(server.port());
    sender.Service(300);
    const long before = server.peakResidentKb();
    const std::string huge(24u << 20, 'z');
    sender.Send(p, huge);
    sender.Send(p, huge);
    sender.Service(2500);
    EXPECT_TRUE(server.running());
    EXPECT_LE(server.peakResidentKb() - before, 1024);
}

TEST(RoomServerLimits, HalfOpenAndSilentConnectionsFromOneAddressKeepNobodyOut) {
    test::RoomServerProcess server({"--greeting-timeout-ms", "1500"});
    // Four thousand handshakes from one address that are never finished.
    RawHost halfOpen("127.0.0.2", 4000);
    for (int i = 0; i < 4000; ++i) halfOpen.Connect(server.port());
    halfOpen.Flush();
    Player first(server.address());
    const auto start = Clock::now();
    EXPECT_TRUE(first.Ready(3));
    EXPECT_LT(SecondsSince(start), 3.0);

    // Handshakes finished but nothing said, as many as the server has slots: the address gets
    // few of them and not for long, so a newcomer from that very address gets in soon.
    RawHost silent("127.0.0.3", 4001);
    for (int i = 0; i < 4000; ++i) silent.Connect(server.port());
    silent.Service(500);
    const auto again = Clock::now();
    EXPECT_NO_THROW(silent.Greeted(server.port()));
    EXPECT_LT(SecondsSince(again), 3.0);
    Player second(server.address());
    EXPECT_TRUE(second.Ready(3));
}

struct MasterProbe : NetworkCallbacksComponent {
    DisconnectCause cause = DisconnectCause::None;
    void OnDisconnected(DisconnectCause c) override { cause = c; }
};

TEST(RoomServerLimits, TimeOutsAreNoticedWithinTheirSetting) {
    constexpr int kTimeoutMs = 3000;
    constexpr double kSlack = 0.9;  // a sweep, a frame and a loaded machine
    test::RoomWorld world(test::RoomTransportKind::Enet, test::RoomWorld::Limits{120, 16, 8, kTimeoutMs});
    world.Add("A");
    world.Add("B");
    ASSERT_TRUE(world.CreateRoom(0, "R"));
    ASSERT_TRUE(world.JoinRoom(1, "R"));
    // A stops answering: its runtime, and so its transport, is never stepped again.
    auto start = Clock::now();
    bool moved = false;
    while (!moved && SecondsSince(start) < 10) {
        world.at(1).Step();
        world.client(1).WaitForActivity(5);
        moved = world.client(1).isMasterClient();
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(SecondsSince(start), kTimeoutMs / 1000.0 + kSlack);

    // The server dies without a word: the player notices within its own setting.
    test::RoomServerProcess server;
    Player p(server.address(), kTimeoutMs);
    ASSERT_TRUE(p.Ready(5));
    MasterProbe* probe = nullptr;
    {
        Runtime::Scope s(p.h.rt());
        probe = GameObject::Create("probe")->AddComponent<MasterProbe>();
    }
    p.StepUntil([] { return false; }, 0.3);
    server.Kill();
    start = Clock::now();
    EXPECT_TRUE(p.StepUntil([&] { return !p.c.IsConnected(); }, 10));
    EXPECT_LT(SecondsSince(start), kTimeoutMs / 1000.0 + kSlack);
    EXPECT_EQ(probe->cause, DisconnectCause::ConnectionLost);
}

}  // namespace
