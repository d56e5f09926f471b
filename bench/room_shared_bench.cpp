// Costs of the shared room train in "MPscene": one room frame on the admin and on a player with
// the twelve-car train moving, the frame that changes the chunk, and the chat filter per line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/ContentBoot.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/InProcessRoomServer.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/storage/KeyValueStore.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"

using namespace engine;

namespace {

constexpr int kTwelveCarTrain = 6;  // the heavy freight train: a locomotive and eleven cars

struct LoadRoomSceneOnJoin : NetworkCallbacksComponent {
    void OnJoinedRoom() override { RoomClient::Of(gameObject()->runtime()).LoadLevel(content::kMultiPlayerScene); }
};

// An admin and one player in room "R" over the in-process server, the twelve-car train chosen
// and driven at full throttle.
class Room {
public:
    Room() {
        Log::SetEchoToStderr(false);
        // The server's flood limit counts per second of the game's time here: the bench runs
        // frames far faster than a game would.
        _server.SetClock([this] { return admin ? static_cast<int64_t>(admin->time().frameCount) * 20 : 0; });
        admin = Add("admin");
        player = Add("player");
        RoomClient& a = RoomClient::Of(*admin);
        a.CreateRoom("R", 20, true);
        Until([&] { return a.InRoom(); });
        RoomClient& p = RoomClient::Of(*player);
        p.JoinRoom("R");
        Until([&] { return p.InRoom(); });
        Frames(20);
        {
            Runtime::Scope s(*admin);
            auto* c = FindObjectOfType<MultiPlayerTrainController>();
            c->SetNewDefaultTrain(kTwelveCarTrain);
            c->UpdateAppendSpeedPressed(true);
        }
        Frames(100);
    }
    ~Room() {
        admin.reset();
        player.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            admin->Step(0.02f);
            player->Step(0.02f);
        }
    }
    template <class T> T* Find(Runtime& rt) {
        Runtime::Scope s(rt);
        return FindObjectOfType<T>();
    }

    std::unique_ptr<Runtime> admin, player;

private:
    std::unique_ptr<Runtime> Add(const std::string& nick) {
        RuntimeOptions o;
        o.dataDir = _dir / nick;
        o.loadStore = false;
        auto rt = std::make_unique<Runtime>(o);
        Runtime::Scope s(*rt);
        content::Boot(*rt);
        rt->store().SetInt("km", 1000);
        GameObject::Create("lobby")->AddComponent<LoadRoomSceneOnJoin>();
        RoomClient& c = RoomClient::Of(*rt);
        c.NickName = nick;
        c.SetTransportFactory([this] { return _server.NewTransport(); });
        c.ConnectUsingSettings();
        for (int i = 0; i < 100 && !c.IsConnectedAndReady(); ++i) rt->Step(0.02f);
        return rt;
    }
    template <class P> void Until(P&& pred) {
        for (int i = 0; i < 200 && !pred(); ++i) Frames(1);
    }

    std::filesystem::path _dir =
        std::filesystem::temp_directory_path() / ("vellmor-room-shared-bench-" + std::to_string(::getpid()));
    InProcessRoomServer _server;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One frame of the given side while the other side keeps pace untimed.
void RoomFrame(benchmark::State& state, bool onAdmin) {
    Room room;
    Runtime& timed = onAdmin ? *room.admin : *room.player;
    Runtime& other = onAdmin ? *room.player : *room.admin;
    auto* generator = room.Find<MultiPlayerChunkGenerator>(*room.admin);
    const int32_t generation = generator->currentGeneration();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        timed.Step(0.02f);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - t0));
        other.Step(0.02f);
    }
    if (generator->currentGeneration() != generation) state.SkipWithError("a chunk change fell into the timed frames");
    state.counters["speed_kmh"] = room.Find<MultiPlayerTrainReceiver>(timed)->GetDisplaySpeed();
}

void BM_RoomFrameAdmin(benchmark::State& state) { RoomFrame(state, true); }
void BM_RoomFramePlayer(benchmark::State& state) { RoomFrame(state, false); }
BENCHMARK(BM_RoomFrameAdmin)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFramePlayer)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The admin's frame that moves the train back and chooses the next chunk, with the player's
// frame that builds it.
void BM_RoomChunkChangeFrame(benchmark::State& state) {
    Room room;
    auto* generator = room.Find<MultiPlayerChunkGenerator>(*room.admin);
    auto* receiver = room.Find<MultiPlayerTrainReceiver>(*room.admin);
    for (auto _ : state) {
        receiver->trainTransform->SetPosition({0, 0, -3900.0f});
        const int32_t before = generator->currentGeneration();
        auto t0 = std::chrono::steady_clock::now();
        room.admin->Step(0.02f);
        room.player->Step(0.02f);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - t0));
        if (generator->currentGeneration() == before) {
            state.SkipWithError("no chunk change");
            break;
        }
        room.Frames(2);  // the replaced chunks go at the end of their frames
    }
}
BENCHMARK(BM_RoomChunkChangeFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// A full chat line of Cyrillic and Latin text with markup: clean (0) or with one broken-up stem (1).
void BM_ChatFilterLine(benchmark::State& state) {
    Room room;
    auto* chat = room.Find<MultiPlayerChatManager>(*room.admin);
    const std::string line = state.range(0) == 0
                                 ? "Привет всем, поезд <b>идёт</b> к станции! Next stop in 3 km, hold on. "
                                   "ну ты быстрее, давай быстрее, ok?? :)"
                                 : "Привет всем, поезд <b>идёт</b> к станции! Next stop in 3 km, hold on. "
                                   "ну ты с.у.к.а, давай быстрее, ok?? :)";
    Runtime::Scope s(*room.admin);
    for (auto _ : state) {
        std::string out = chat->FilterMessageText(line);
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(BM_ChatFilterLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
