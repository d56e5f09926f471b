// Room service costs: relay latency over loopback ENet beside a raw ENet echo of the same run,
// a server core carrying 100 full rooms at the shared train's load, and a late joiner's replay.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/EnetRoomServer.h"
#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/InProcessRoomServer.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes its own copy of the samples, so sorting leaves the caller's list in arrival order. The
// rank is rounded down: with 2000 samples, 0.99 * 1999 = 1979.01 picks index 1979. An empty list
// gives 0, which BM_RelayLatency tests before it divides.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    return v[i];
}

// The runtimes' data folders, removed when the benchmarks end.
struct TempDirs {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vellmor-room-bench-" + std::to_string(::getpid()));
    ~TempDirs() {
        // The error_code form keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The static object is built on the first call and destroyed at process exit, which is when the
// folders go. The same tag gives the same folder again, so runtimes that must not share data need
// different tags.
std::filesystem::path TempDir(const std::string& tag) {
    static TempDirs dirs;
    auto d = dirs.root / tag;
    std::filesystem::create_directories(d);
    return d;
}

// A server loop on its own thread for the duration of a benchmark: the bench's clients share
// one thread, as a game's would, and the server must not wait for them.
template <class Server>
class ServerThread {
public:
    // The thread starts inside the initialiser list and uses _server and _stop at once. Members
    // are initialised in declaration order, so _thread has to stay declared last.
    explicit ServerThread(std::unique_ptr<Server> s) : _server(std::move(s)), _thread([this] {
        while (!_stop.load()) _server->Service(1);
    }) {}
    // The flag must be set before the join, or the loop would never end. The join in turn comes
    // before the members are destroyed, so the loop cannot touch a server that is gone.
    ~ServerThread() {
        _stop = true;
        _thread.join();
    }
    uint16_t port() const { return _server->port(); }

private:
    std::unique_ptr<Server> _server;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// The raw baseline: every packet goes straight to every other peer on the reliable channel,
// with no room, history or checks; for two clients it is an echo through a second peer.
class RawRelayServer {
public:
    RawRelayServer() {
        enet_initialize();
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        // Port 0 lets the system pick a free port; the socket is then asked which one it got, for
        // the clients to connect to.
        a.port = 0;
        _host = enet_host_create(&a, 64, 2, 0, 0);
        ENetAddress bound{};
        enet_socket_get_address(_host->socket, &bound);
        _port = bound.port;
    }
    ~RawRelayServer() { enet_host_destroy(_host); }
    uint16_t port() const { return _port; }
    // Waits up to waitMs for the first event only, then takes whatever else is queued without
    // waiting and returns once nothing is left. ServerThread can therefore look at its stop flag
    // between calls.
    void Service(int waitMs) {
        ENetEvent ev;
        while (enet_host_service(_host, &ev, static_cast<enet_uint32>(waitMs)) > 0) {
            waitMs = 0;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                for (size_t i = 0; i < _host->peerCount; ++i) {
                    ENetPeer* peer = &_host->peers[i];
                    // The peers array holds all 64 slots, used or not, so the state check skips
                    // the empty ones as well as peers still connecting.
                    if (peer == ev.peer || peer->state != ENET_PEER_STATE_CONNECTED) continue;
                    // Each receiver gets a packet of its own because ENet takes over a packet once
                    // it is queued; the received one stays ours and is destroyed after the loop.
                    enet_peer_send(peer, 0, enet_packet_create(ev.packet->data, ev.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
                }
                enet_packet_destroy(ev.packet);
                // Sends the copies now. Left queued, they would wait for the next service call and
                // add that delay to the baseline.
                enet_host_flush(_host);
            }
        }
    }

private:
    ENetHost* _host;
    uint16_t _port;
};

// Shared by the sending loop and every Receiver of a room. They all run on one thread, so plain
// fields are enough.
struct RelayStamp {
    Clock::time_point sent;
    std::vector<double> samples;
    int received = 0;
};

struct Receiver : NetworkCallbacksComponent {
    RelayStamp* stamp = nullptr;
    void Awake() override {
        // The handler reads stamp when a message arrives, not when it is registered, so EnetRoom
        // can set the pointer after AddComponent returns.
        RegisterHandler("Ping", {RoomArgType::Int}, [this](const RoomArgs&, const RoomMessageInfo&) {
            stamp->samples.push_back(Micros(Clock::now() - stamp->sent));
            stamp->received++;
        });
    }
};

// Clients of one room over loopback ENet, each a runtime of its own, all on this thread.
struct EnetRoom {
    std::vector<std::unique_ptr<Runtime>> runtimes;
    RelayStamp stamp;

    // Clients are brought in one after another: the first creates the room and is inside it before
    // the second asks to join. Waiting through Until pumps the earlier clients too, so their
    // connections stay serviced meanwhile.
    EnetRoom(uint16_t port, int clients) {
        const std::string address = "127.0.0.1:" + std::to_string(port);
        for (int i = 0; i < clients; ++i) {
            RuntimeOptions o;
            o.dataDir = TempDir("relay-" + std::to_string(i));
            o.loadStore = false;
            runtimes.push_back(std::make_unique<Runtime>(o));
            Runtime& rt = *runtimes.back();
            Runtime::Scope s(rt);
            auto* go = GameObject::Create("sync");
            go->AddComponent<NetworkView>()->viewID = 1;
            go->AddComponent<Receiver>()->stamp = &stamp;
            RoomClient& c = RoomClient::Of(rt);
            c.NickName = "p" + std::to_string(i);
            // The address is captured by copy, since the client keeps the factory and the string
            // is local to this constructor.
            c.SetTransportFactory([address] { return std::make_unique<EnetRoomTransport>(address); });
            c.ConnectUsingSettings();
            Until([&] { return c.IsConnectedAndReady(); });
            i == 0 ? c.CreateRoom("bench", 20, true) : c.JoinRoom("bench");
            Until([&] { return c.InRoom(); });
        }
        // The last client knows it is in the room before client 0 need have heard of it, so this
        // also waits for client 0's player list to be complete.
        Until([&] { return static_cast<int>(client(0).players().size()) == clients; });
    }
    RoomClient& client(size_t i) { return RoomClient::Of(*runtimes[i]); }
    void PumpAll() {
        for (size_t i = 0; i < runtimes.size(); ++i) {
            Runtime::Scope s(*runtimes[i]);
            // A zero wait, so that an idle client does not hold up the others that share this
            // thread.
            client(i).WaitForActivity(0);
            client(i).Pump();
        }
    }
    // Tests the condition before each pass, so nothing is pumped if it already holds. The limit of
    // 200000 passes ends a wait whose condition never comes true.
    template <class P> void Until(P pred) {
        for (int i = 0; i < 200000 && !pred(); ++i) PumpAll();
    }
};

// The same clients' polling as the room's, over bare transports to the raw relay server.
class RawRelay {
public:
    // The server thread is a member declared before the peers, so its port is known here and it is
    // already answering while each peer waits to be connected.
    explicit RawRelay(int clients) : _thread(std::make_unique<RawRelayServer>()) {
        std::vector<TransportEvent> ev;
        for (int i = 0; i < clients; ++i) {
            _peers.push_back(std::make_unique<EnetRoomTransport>("127.0.0.1:" + std::to_string(_thread.port())));
            _peers.back()->Connect();
            bool connected = false;
            while (!connected) {
                ev.clear();
                _peers.back()->Poll(ev, 1);
                for (auto& e : ev) connected |= e.kind == TransportEvent::Kind::Connected;
            }
        }
    }
    // Peer 0 sends once and the round ends when every other peer has received it, adding one
    // sample per receiver as Receiver does. The payload is an encoded Ping call, so the baseline
    // carries a message like the room's.
    void Round(std::vector<double>& out) {
        static const std::string payload =
            roomwire::EncodeRpc({0, "Ping", 1, RoomMessageTarget::Others, {RoomValue(1)}});
        std::vector<bool> got(_peers.size(), false);
        size_t missing = _peers.size() - 1;
        auto t0 = Clock::now();
        _peers[0]->Send(0, payload);
        while (missing > 0)
            for (size_t i = 1; i < _peers.size(); ++i) {
                _ev.clear();
                _peers[i]->Poll(_ev, 0);
                for (auto& e : _ev)
                    if (e.kind == TransportEvent::Kind::Received && !got[i]) {
                        got[i] = true;
                        --missing;
                        out.push_back(Micros(Clock::now() - t0));
                    }
            }
    }

private:
    ServerThread<RawRelayServer> _thread;
    std::vector<std::unique_ptr<EnetRoomTransport>> _peers;
    std::vector<TransportEvent> _ev;
};

// Each iteration sends one Ping through the room and one payload through the raw relay, and the
// percentiles of both go into the counters. The locals are destroyed in reverse order, so both
// sets of clients go before the room server's thread is stopped.
void BM_RelayLatency(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    EnetRoomServer::Options o;
    // The loop sends again as soon as the last message has arrived, far faster than a player
    // would, so the limit is raised out of its way.
    o.core.maxMessagesPerSecond = 1000000;
    auto server = std::make_unique<EnetRoomServer>(o);
    server->Listen("127.0.0.1:0");
    ServerThread<EnetRoomServer> thread(std::move(server));
    EnetRoom room(thread.port(), clients);
    RawRelay raw(clients);
    std::vector<double> echo;
    NetworkView* view = nullptr;
    {
        Runtime::Scope s(*room.runtimes[0]);
        view = room.client(0).FindView(1);
    }
    int sent = 0;
    for (auto _ : state) {
        // The target is relative to what has already arrived. With 20 clients each message is
        // handled 19 times, so after three iterations received is 57 and the next target is 76.
        const int want = room.stamp.received + (clients - 1);
        room.stamp.sent = Clock::now();
        {
            Runtime::Scope s(*room.runtimes[0]);
            view->RPC("Ping", RoomMessageTarget::Others, ++sent);
        }
        // Clients are pumped in turn on this thread, so a later client's sample includes the time
        // spent on those before it. Round polls its peers in turn as well.
        room.Until([&] { return room.stamp.received >= want; });
        // Interleaved, so both see the same moments of a busy machine.
        raw.Round(echo);
    }
    const double p99 = Percentile(room.stamp.samples, 0.99), echoP99 = Percentile(echo, 0.99);
    state.counters["relay_p50_us"] = Percentile(room.stamp.samples, 0.50);
    state.counters["relay_p99_us"] = p99;
    state.counters["raw_p50_us"] = Percentile(echo, 0.50);
    state.counters["raw_p99_us"] = echoP99;
    state.counters["p99_ratio"] = echoP99 > 0 ? p99 / echoP99 : 0;
}
// The time printed per iteration covers the room message and the raw round together; the relay's
// own cost is in the counters. With 2000 iterations a percentile rests on 2000 samples for two
// clients and 38000 for twenty.
BENCHMARK(BM_RelayLatency)->Arg(2)->Arg(20)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- 100 rooms of 20 at the shared train's load, on one server thread ------------------------

struct CountingSink : RoomServerCore::Sink {
    size_t packets = 0, bytes = 0;
    void Send(RoomServerCore::PeerId, int, const std::string& b) override {
        ++packets;
        bytes += b.size();
    }
    void Close(RoomServerCore::PeerId, DisconnectCause) override {}
};

// Drives the core directly on this thread and hands it the time as an argument, so a simulated
// second takes only as long as the work in it.
void BM_ServerHundredRooms(benchmark::State& state) {
    constexpr int kRooms = 100, kPerRoom = 20, kPoseHz = 15;
    CountingSink sink;
    RoomServerCore core(sink, RoomServerCore::Options{});
    using roomwire::FrameWriter;
    using roomwire::Op;
    auto feed = [&](RoomServerCore::PeerId p, const std::string& b, int ch, int64_t now) {
        core.OnReceive(p, ch, reinterpret_cast<const uint8_t*>(b.data()), b.size(), now);
    };
    for (int r = 0; r < kRooms; ++r)
        for (int k = 0; k < kPerRoom; ++k) {
            // Peer ids run from 1 to 2000: room 99, client 19 gives 99 * 20 + 19 + 1.
            RoomServerCore::PeerId p = static_cast<RoomServerCore::PeerId>(r * kPerRoom + k + 1);
            core.OnConnect(p);
            feed(p, FrameWriter(Op::Hello, 1).Int(roomwire::kProtocol).Take(), 0, 0);
            const std::string room = "room" + std::to_string(r), nick = "p" + std::to_string(k);
            // Client 0 creates the room, so it exists when the other 19 join.
            feed(p, k == 0 ? FrameWriter(Op::CreateRoom, 4).Text(room).Int(20).Bool(true).Text(nick).Take()
                           : FrameWriter(Op::JoinRoom, 2).Text(room).Text(nick).Take(),
                 0, 0);
            // The second argument matches the number of values written after it: a text, two ints
            // and seven floats make 10. Change both together.
            FrameWriter w(Op::Instantiate, 10);
            w.Text("MultiPlayerFpc").Int((k + 1) * 1000 + 1).Int(1);
            for (float v : {0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f}) w.Float(v);
            feed(p, w.Take(), 0, 0);
        }
    const std::string message = roomwire::EncodeRpc({0, "ConfigTrainPropertiesDataRPC", 3, RoomMessageTarget::Others,
                                                     {RoomValue(-0.4f), RoomValue(false), RoomValue(false)}});
    std::vector<std::string> poses;
    for (int k = 0; k < kPerRoom; ++k) {
        FrameWriter w(Op::Pose, 9);
        // The same number as in this client's Instantiate frame, 1001 for client 0 and 20001 for
        // client 19, so the pose refers to the object created there. Rooms repeat these numbers,
        // so one set of 20 frames serves all of them.
        w.Int((k + 1) * 1000 + 1).Int(0);
        for (float v : {1.5f, 1.f, -20.f, 0.f, 0.7f, 0.f, 0.7f}) w.Float(v);
        poses.push_back(w.Take());
    }
    int64_t simulatedMs = 1000;
    double worstUs = 0;
    for (auto _ : state) {
        // One simulated second: each client's poses spread over it, one message each.
        for (int tick = 0; tick < kPoseHz; ++tick) {
            // Integer division spreads the 15 ticks over the second at 0, 66, 133 and so on up to
            // 933 ms.
            const int64_t now = simulatedMs + tick * 1000 / kPoseHz;
            for (int r = 0; r < kRooms; ++r)
                for (int k = 0; k < kPerRoom; ++k) {
                    const auto p = static_cast<RoomServerCore::PeerId>(r * kPerRoom + k + 1);
                    auto t0 = Clock::now();
                    feed(p, poses[k], 1, now);
                    // Each client sends its message on one tick of the second. Clients 15 to 19
                    // wrap round to ticks 0 to 4, so a room has two messages on those ticks and
                    // one on the others.
                    if (tick == k % kPoseHz) feed(p, message, 0, now);
                    worstUs = std::max(worstUs, Micros(Clock::now() - t0));
                }
        }
        simulatedMs += 1000;
    }
    state.counters["worst_relay_us"] = worstUs;
    state.counters["packets_out_per_s"] = static_cast<double>(sink.packets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ServerHundredRooms)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- a late joiner's replay --------------------------------------------------------------------

struct HistoryCounter : NetworkCallbacksComponent {
    // One counter shared by all these components, on the admin's objects as well as the joiner's.
    int* handled = nullptr;
    void Awake() override {
        auto count = [this](const RoomArgs&, const RoomMessageInfo&) { ++*handled; };
        RegisterHandler("ConfigTrainTypeDataRPC", {RoomArgType::Int, RoomArgType::Text}, count);
        RegisterHandler("ConfigTrainPropertiesDataRPC", {RoomArgType::Float, RoomArgType::Bool, RoomArgType::Bool}, count);
        RegisterHandler("ConfigTrainPositionDataRPC", {RoomArgType::Float}, count);
        RegisterHandler("SetTime", {RoomArgType::Int, RoomArgType::Int}, count);
    }
};

// The admin leaves four buffered messages in the room, then each iteration times a fresh runtime
// joining and receiving them. The server is declared first so that it outlives the runtimes whose
// transport factories refer to it.
void BM_LateJoinerReplay(benchmark::State& state) {
    InProcessRoomServer server;
    int handled = 0;
    auto make = [&](const std::string& tag) {
        RuntimeOptions o;
        o.dataDir = TempDir("replay-" + tag);
        o.loadStore = false;
        auto rt = std::make_unique<Runtime>(o);
        Runtime::Scope s(*rt);
        auto* go = GameObject::Create("train");
        go->AddComponent<NetworkView>()->viewID = 3;
        go->AddComponent<HistoryCounter>()->handled = &handled;
        auto* t = GameObject::Create("time");
        t->AddComponent<NetworkView>()->viewID = 2;
        t->AddComponent<HistoryCounter>()->handled = &handled;
        RoomClient::Of(*rt).SetTransportFactory([&] { return server.NewTransport(); });
        return rt;
    };
    auto admin = make("admin");
    RoomClient& a = RoomClient::Of(*admin);
    a.NickName = "admin";
    a.ConnectUsingSettings();
    while (!a.IsConnectedAndReady()) a.Pump();
    a.CreateRoom("R", 20, true);
    while (!a.InRoom()) a.Pump();
    // A 256-vehicle custom train: 256 entries of 9 bytes as Base64, about 3 KiB of text.
    const std::string record(4 * ((256 * 9 + 2) / 3), 'Q');
    {
        Runtime::Scope s(*admin);
        NetworkView* train = a.FindView(3);
        train->RPC("ConfigTrainTypeDataRPC", RoomMessageTarget::AllBuffered, -2, record);
        train->RPC("ConfigTrainPropertiesDataRPC", RoomMessageTarget::AllBuffered, -0.3f, false, false);
        train->RPC("ConfigTrainPositionDataRPC", RoomMessageTarget::AllBuffered, -1200.5f);
        a.FindView(2)->RPC("SetTime", RoomMessageTarget::AllBuffered, 2, 1);
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto joiner = make("joiner");
        RoomClient& j = RoomClient::Of(*joiner);
        j.NickName = "j" + std::to_string(n++);
        j.ConnectUsingSettings();
        while (!j.IsConnectedAndReady()) j.Pump();
        // Clears what the previous joiner, or the admin's own objects, added to the shared
        // counter.
        handled = 0;
        state.ResumeTiming();
        {
            Runtime::Scope s(*joiner);
            j.JoinRoom("R");
            // This single Pump has to deliver the join and all four messages; if fewer or more
            // were handled, the check below ends the benchmark with an error.
            j.Pump();
        }
        if (handled != 4) {
            state.SkipWithError("history not replayed");
            break;
        }
        // Destroying the runtime is kept out of the timing, and it is gone before the next joiner
        // is made over the same data folder.
        state.PauseTiming();
        joiner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LateJoinerReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
