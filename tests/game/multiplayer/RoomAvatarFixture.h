#pragma once
// Clients in "MPscene" with the game's own avatar, a stand-in shared train and a chat recorder.
#include <string>
#include <utility>
#include <vector>

#include "RoomSceneFixture.h"
#include "engine/core/Transform.h"
#include "game/multiplayer/MultiPlayerFpc.h"

namespace test {

class RoomAvatarTest : public RoomSceneTest {
protected:
    RoomAvatarTest() { fakeAvatar = false; }

    // A client in the room with a boarding volume on the shared train's root (z 10 to 50).
    size_t EnterWithTrain(const std::string& nick);
    // Client owner's avatar as client seer holds it.
    Multiplayer::MultiPlayerFpc* AvatarOf(size_t owner, size_t seer);
    Multiplayer::MultiPlayerFpc* Mine(size_t i) { return AvatarOf(i, i); }
    engine::Transform* Train(size_t i);
    // The chat lines client i shows.
    std::vector<std::string> ChatLines(size_t i);
    // Moves the owner's avatar to a world point on its own client.
    void Place(size_t i, engine::Vector3 at);
};

}  // namespace test
