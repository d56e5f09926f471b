#pragma once
// Clients in "MPscene" over the in-process room server: each runtime boots the content, joins
// (or creates) room "R" and loads the room scene the moment it is in the room, as the lobby does.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/IRoomAvatar.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerSceneSetup.h"
#include "support/RoomWorld.h"

namespace test {

// Stands in for the room avatar: records what it is handed and announces itself to the sync.
class FakeAvatar : public engine::NetworkCallbacksComponent, public IRoomAvatar {
public:
    void Start() override;
    void InitializeFromSpawner(const InitialPlayerData& data) override;
    void LoadPlayerDataFromServer(const PlayerData& data) override { looks.push_back(data); }
    bool initialized = false;
    std::vector<PlayerData> looks;
};

// The lowest and highest of the values seen over the last `frames` frames: a player's smoothed
// speed lags the admin's by up to one properties message, so it must lie within the admin's
// recent range.
class RecentRange {
public:
    explicit RecentRange(size_t frames) : _frames(frames) {}
    void Add(int v) {
        _values.push_back(v);
        if (_values.size() > _frames) _values.erase(_values.begin());
    }
    bool Holds(int v, int slack) const {
        if (_values.empty()) return false;
        auto [lo, hi] = std::minmax_element(_values.begin(), _values.end());
        return v >= *lo - slack && v <= *hi + slack;
    }

private:
    size_t _frames;
    std::vector<int> _values;
};

struct RoomEvents {
    int lowVersion = 0, banned = 0, muted = 0;
};

class RoomSceneTest : public ::testing::Test {
protected:
    RoomSceneTest() : world(RoomTransportKind::InProcess) {}
    explicit RoomSceneTest(RoomTransportKind kind) : world(kind) {}

    // A client in "MPscene" of room "R"; the first one creates it and is the admin. Without
    // settle it returns in the frame the client entered the room, before the scene has started.
    size_t Enter(const std::string& nick, int versionBuild = 1,
                 const std::function<void(engine::Runtime&)>& beforeJoin = {}, bool settle = true);
    MultiPlayerGlobalSync& sync(size_t i);
    MultiPlayerSceneSetup& setup(size_t i);
    RoomEvents& events(size_t i) { return _events.at(i); }
    engine::RoomClient& client(size_t i) { return world.client(i); }
    FakeAvatar* avatar(size_t i);
    // Runs f with client i's runtime current.
    template <class F> void On(size_t i, F&& f) {
        engine::Runtime::Scope s(world.at(i).rt());
        f();
    }
    // The first active component of type T in client i's scene.
    template <class T> T& find(size_t i) {
        engine::Runtime::Scope s(world.at(i).rt());
        T* found = engine::FindObjectOfType<T>();
        if (!found) throw std::runtime_error("no such component in the room scene");
        return *found;
    }
    void Settle() { world.Settle(10); }

    RoomWorld world;

private:
    std::vector<RoomEvents> _events{16};
};

}  // namespace test
