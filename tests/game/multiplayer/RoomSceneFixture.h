#pragma once
// Clients in "MPscene" over the in-process room server: each runtime boots the content, joins
// (or creates) room "R" and loads the room scene the moment it is in the room, as the lobby does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

struct RoomEvents {
    int lowVersion = 0, banned = 0, muted = 0;
};

class RoomSceneTest : public ::testing::Test {
protected:
    RoomSceneTest() : world(RoomTransportKind::InProcess) {}

    // A client in "MPscene" of room "R"; the first one creates it and is the admin.
    size_t Enter(const std::string& nick, int versionBuild = 1,
                 const std::function<void(engine::Runtime&)>& beforeJoin = {});
    MultiPlayerGlobalSync& sync(size_t i);
    MultiPlayerSceneSetup& setup(size_t i);
    RoomEvents& events(size_t i) { return _events.at(i); }
    engine::RoomClient& client(size_t i) { return world.client(i); }
    FakeAvatar* avatar(size_t i);
    void Settle() { world.Settle(10); }

    RoomWorld world;

private:
    std::vector<RoomEvents> _events{16};
};

}  // namespace test
