#pragma once
// Clients in "MPscene" with the game's own avatar, a stand-in shared train and a chat recorder.
#include <string>
#include <utility>
#include <vector>

#include "RoomSceneFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/RoomLinks.h"

namespace test {

// The shared train's moving root as the room's train controller offers it, with one boarding
// volume; a scene view so poses can be given in its space.
class TrainRootStub : public engine::Component, public RoomLinks::IRoomTrainRoot {
public:
    engine::Transform* TrainRoot() const override { return transform(); }
};

class ChatNoticeRecorder : public engine::Component, public RoomLinks::IRoomChatNotices {
public:
    void SystemMessagePlayerControl(const std::string& key, const std::string& nick) override {
        notices.emplace_back(key, nick);
    }
    std::vector<std::pair<std::string, std::string>> notices;
};

class RoomAvatarTest : public RoomSceneTest {
protected:
    static constexpr int kTrainViewId = 40;

    RoomAvatarTest() { fakeAvatar = false; }

    // A client in the room with the train (at z 0, its volume around x 0) and the chat recorder.
    size_t EnterWithTrain(const std::string& nick);
    // Client owner's avatar as client seer holds it.
    Multiplayer::MultiPlayerFpc* AvatarOf(size_t owner, size_t seer);
    Multiplayer::MultiPlayerFpc* Mine(size_t i) { return AvatarOf(i, i); }
    engine::Transform* Train(size_t i);
    ChatNoticeRecorder& Chat(size_t i);
    // Moves the owner's avatar to a world point on its own client.
    void Place(size_t i, engine::Vector3 at);
};

}  // namespace test
