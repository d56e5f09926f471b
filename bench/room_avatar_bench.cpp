// A room client's frame with 20 avatars in "MPscene", and the lobby's check of a new room name.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/InProcessRoomServer.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/RoomClient.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/ProhibitedWordFilter.h"
#include "game/multiplayer/RoomNameRules.h"

using namespace engine;

namespace {

// The process id in the path keeps simultaneous runs apart, and the tag gives each client its own
// folder inside it.
std::filesystem::path DataDir(const std::string& tag) {
    auto d = std::filesystem::temp_directory_path() / ("vellmor-avatar-bench-" + std::to_string(::getpid())) / tag;
    std::filesystem::create_directories(d);
    return d;
}

// Without this callback a client would join the room but stay out of the scene that holds the
// avatars. It asks its own object for the runtime, because twenty of them live in this process.
struct LoadRoomSceneOnJoin : NetworkCallbacksComponent {
    void OnJoinedRoom() override { RoomClient::Of(gameObject()->runtime()).LoadLevel(content::kMultiPlayerScene); }
};

// Every client walks, so each frame carries 20 moving avatars' poses.
void BM_RoomFrameWith20Avatars(benchmark::State& state) {
    constexpr int kPlayers = 20;
    constexpr float kDt = 0.02f;
    // Must outlive the clients, whose transport factories hold a reference to it, so it is
    // declared before them.
    InProcessRoomServer server;
    std::vector<std::unique_ptr<Runtime>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        RuntimeOptions o;
        o.dataDir = DataDir("p" + std::to_string(i));
        o.loadStore = false;
        auto rt = std::make_unique<Runtime>(o);
        // Stays valid after rt is moved into the vector below: the move hands over the pointer,
        // and the Runtime itself stays where it is. The same holds for c.
        Runtime::Scope s(*rt);
        if (!content::Boot(*rt)) {
            state.SkipWithError("content did not boot");
            return;
        }
        // Added before connecting, so the callback is in place when the join completes.
        GameObject::Create("lobby")->AddComponent<LoadRoomSceneOnJoin>();
        RoomClient& c = RoomClient::Of(*rt);
        c.NickName = "p" + std::to_string(i);
        c.SetTransportFactory([&server] { return server.NewTransport(); });
        c.ConnectUsingSettings();
        // Waits up to 50 frames, one second of game time, and stops as soon as the client is
        // ready.
        for (int k = 0; k < 50 && !c.IsConnectedAndReady(); ++k) rt->Step(kDt);
        if (i == 0) c.CreateRoom("Bench", kPlayers, true);
        else c.JoinRoom("Bench");
        clients.push_back(std::move(rt));
        // Steps every client, the new one included, for 20 frames or 0.4 seconds. This gives the
        // first client's room time to exist before the second asks to join it.
        for (int k = 0; k < 20; ++k)
            for (auto& each : clients) each->Step(kDt);
    }
    for (auto& rt : clients) {
        Runtime::Scope s(*rt);
        // The vector has length 1, since 0.36 + 0.64 = 1, so the stick is pushed by a full unit.
        // It is set once and never released here.
        if (auto* stick = FindObjectOfType<CustomJoystick::CustomDynamicJoystick>()) stick->HandleInput(2, {0.6f, 0.8f});
    }
    Runtime& watched = *clients.front();
    {
        Runtime::Scope s(watched);
        // The count includes the watched client's own avatar. With fewer than 20 the timing would
        // describe a lighter frame, so the benchmark stops with an error.
        if (FindObjectsOfType<Multiplayer::MultiPlayerFpc>().size() != kPlayers) {
            state.SkipWithError("not every avatar arrived");
            return;
        }
    }
    for (auto _ : state) {
        // The other 19 clients must step to keep their avatars moving, but their cost is left out.
        // Only the watched client's step is timed.
        state.PauseTiming();
        for (size_t i = 1; i < clients.size(); ++i) clients[i]->Step(kDt);
        state.ResumeTiming();
        watched.Step(kDt);
    }
    // Clients are destroyed before their data folders are removed.
    clients.clear();
    std::error_code ec;
    // The empty tag yields a path ending in a separator, so parent_path() is the process's folder
    // and all the clients' folders go at once.
    std::filesystem::remove_all(DataDir("").parent_path(), ec);
}
BENCHMARK(BM_RoomFrameWith20Avatars)->Unit(benchmark::kMicrosecond);

// 96 stems of the list's shape: 63 Cyrillic and 33 Latin, 3 to 9 letters.
std::vector<std::string> Stems() {
    // Letters are kept as strings because a Cyrillic letter takes two bytes in UTF-8. Indexing a
    // plain text by byte would cut letters in half.
    const char* cyr[] = {"а", "б", "в", "г", "д", "ж", "з", "к", "л", "м", "н", "п", "т", "ш", "щ"};
    const char* lat[] = {"b", "d", "f", "g", "h", "j", "k", "l", "m", "n", "q", "r", "s", "t", "v", "w", "z"};
    std::vector<std::string> out;
    for (int i = 0; i < 63; ++i) {
        std::string s;
        // The length cycles from 3 to 9 with i. For i = 0 the indices are 0, 3 and 6, giving
        // "агз"; for i = 1 they are 7, 10, 13 and 1, giving "кншб".
        for (int k = 0; k < 3 + i % 7; ++k) s += cyr[(i * 7 + k * 3) % 15];
        out.push_back(s);
    }
    for (int i = 0; i < 33; ++i) {
        std::string s;
        // Works as above with other steps: i = 0 picks indices 0, 2 and 4, giving "bfh".
        for (int k = 0; k < 3 + i % 7; ++k) s += lat[(i * 5 + k * 2) % 17];
        out.push_back(s);
    }
    return out;
}

// The press of the create button: the name passes every stem (the slowest answer).
void BM_RoomNameCheck(benchmark::State& state) {
    // Built outside the loop, so the timing covers the check alone. BM_WordFilterBuild measures
    // the building.
    const ProhibitedWordFilter filter(Stems());
    const std::string name = "Вечерний экспресс";
    for (auto _ : state) benchmark::DoNotOptimize(RoomNameRules::CheckNewName(name, filter));
}
BENCHMARK(BM_RoomNameCheck)->Unit(benchmark::kMicrosecond);

void BM_WordFilterBuild(benchmark::State& state) {
    const std::vector<std::string> stems = Stems();
    // Reading the size of a temporary forces a new filter on each pass, so its destruction is
    // timed as well.
    for (auto _ : state) benchmark::DoNotOptimize(ProhibitedWordFilter(stems).size());
}
BENCHMARK(BM_WordFilterBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
