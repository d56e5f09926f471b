/*
 * Opens each helper with a Runtime::Scope on one client's runtime, so object searches and
 * creations reach that client's world alone. An avatar is matched across worlds by the actor
 * number its NetworkView carries.
 */
#include "RoomAvatarFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/RoomLinks.h"

namespace test {

size_t RoomAvatarTest::EnterWithTrain(const std::string& nick) {
    const size_t i = Enter(nick);
    {
        engine::Runtime::Scope s(world.at(i).rt());
        auto* volume = engine::GameObject::Create("TRAIN inside", Train(i));
        // The position is relative to the train's root, so the volume moves with it. Along z the
        // centre 30 and depth 40 give 30 - 20 = 10 to 30 + 20 = 50.
        volume->transform()->SetLocalPosition({0, 1, 30});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 4, 40});
        box->SetIsTrigger(true);
    }
    Settle();
    return i;
}

Multiplayer::MultiPlayerFpc* RoomAvatarTest::AvatarOf(size_t owner, size_t seer) {
    engine::Runtime::Scope s(world.at(seer).rt());
    const int actor = client(owner).localActorNumber();
    for (auto* a : engine::FindObjectsOfType<Multiplayer::MultiPlayerFpc>())
        if (a->myNetworkView && a->myNetworkView->ownerActorNumber() == actor) return a;
    return nullptr;
}

engine::Transform* RoomAvatarTest::Train(size_t i) {
    engine::Runtime::Scope s(world.at(i).rt());
    return engine::FindObjectOfType<RoomLinks::IRoomTrainRoot>()->TrainRoot();
}

std::vector<std::string> RoomAvatarTest::ChatLines(size_t i) {
    engine::Runtime::Scope s(world.at(i).rt());
    return engine::FindObjectOfType<MultiPlayerChatManager>()->messages();
}

void RoomAvatarTest::Place(size_t i, engine::Vector3 at) {
    engine::Runtime::Scope s(world.at(i).rt());
    // Mine returns nullptr until the client's own avatar exists, so the client must have entered
    // the room before.
    Mine(i)->transform()->SetPosition(at);
}

}  // namespace test
