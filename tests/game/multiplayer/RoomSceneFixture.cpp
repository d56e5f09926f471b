#include "RoomSceneFixture.h"

#include "content/ContentBoot.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"

namespace test {

namespace {
struct LoadRoomSceneOnJoin : engine::NetworkCallbacksComponent {
    void OnJoinedRoom() override { engine::RoomClient::Of(gameObject()->runtime()).LoadLevel(content::kMultiPlayerScene); }
};
}  // namespace

// Only the client's own avatar registers itself; the copies of other players' avatars leave
// minePlayerManager alone.
void FakeAvatar::Start() {
    if (auto* s = engine::FindObjectOfType<MultiPlayerGlobalSync>())
        if (GetComponent<engine::NetworkView>()->isMine()) s->minePlayerManager = this;
}

void FakeAvatar::InitializeFromSpawner(const InitialPlayerData&) { initialized = true; }

size_t RoomSceneTest::Enter(const std::string& nick, int versionBuild,
                            const std::function<void(engine::Runtime&)>& beforeJoin, bool settle) {
    const bool first = world.size() == 0;
    Harness& h = world.Add(nick);
    engine::Runtime& rt = h.rt();
    {
        engine::Runtime::Scope s(rt);
        if (fakeAvatar)
            rt.assets().AddTemplate(content::kRoomAvatarTemplate, [] {
                auto* go = engine::GameObject::Create(content::kRoomAvatarTemplate);
                go->AddComponent<engine::NetworkView>();
                go->AddComponent<FakeAvatar>();
                return go;
            });
        EXPECT_TRUE(content::Boot(rt));
        engine::GameObject::Create("lobby")->AddComponent<LoadRoomSceneOnJoin>();
        if (beforeJoin) beforeJoin(rt);
    }
    const size_t i = world.size() - 1;
    auto& ev = _events.at(i);
    bool ok = first ? world.CreateRoom(i, "R") : world.JoinRoom(i, "R");
    EXPECT_TRUE(ok) << nick;
    if (!ok) return i;  // no room scene to set up: the test fails on its checks, not on a crash
    // The scene is built at the end of the joining frame and starts at the next one, so the
    // build number (a scene value) is set here before the sync announces it.
    {
        engine::Runtime::Scope s(rt);
        auto* gs = engine::FindObjectOfType<MultiPlayerGlobalSync>();
        gs->versionBuild = versionBuild;
        gs->onLowVersion.AddListener([&ev] { ev.lowVersion++; });
        gs->onPlanerBan.RemoveAllListeners();  // the scene's own reaction (leaving) is tested apart
        gs->onPlanerBan.AddListener([&ev] { ev.banned++; });
        gs->onPlayerMute.AddListener([&ev] { ev.muted++; });
    }
    if (settle) Settle();
    return i;
}

MultiPlayerGlobalSync& RoomSceneTest::sync(size_t i) {
    engine::Runtime::Scope s(world.at(i).rt());
    return *engine::FindObjectOfType<MultiPlayerGlobalSync>();
}

MultiPlayerSceneSetup& RoomSceneTest::setup(size_t i) {
    engine::Runtime::Scope s(world.at(i).rt());
    return *engine::FindObjectOfType<MultiPlayerSceneSetup>();
}

// Returns nullptr while the client holds no avatar of its own.
FakeAvatar* RoomSceneTest::avatar(size_t i) {
    engine::Runtime::Scope s(world.at(i).rt());
    for (auto* a : engine::FindObjectsOfType<FakeAvatar>())
        if (a->GetComponent<engine::NetworkView>()->isMine()) return a;
    return nullptr;
}

}  // namespace test
