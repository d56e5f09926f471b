#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/economy/liveries/LiveryRoomLinks.h"
#include "game/multiplayer/RoomLinks.h"

// Puts the chosen livery of its family onto a repaintable train model once, when the model
// starts, replacing the model's first child (its own paint), then removes itself. In a room
// every client shows the admin's livery.
class LiveryLoader : public engine::Component {
public:
    std::string liveryTag;
    std::vector<const engine::Template*> allLiveriesPrefabs;  // livery N at N - 1

    void Start() override;
    void OnDestroy() override;

    int DefineIndex() const;
    void ApplyNewLiveryByIndex(int index);
    void OnNetworkLiveryReceived(const std::string& receivedTag, int receivedId);

private:
    void Unsubscribe();

    engine::Ref<RoomLinks::IRoomAdminState> _mpgs;
    engine::Ref<LiveryRoomLinks::IRoomLiverySlot> _liveryManager;
    engine::Event<const std::string&, int>::Id _subscription = 0;
    bool _applied = false;
};
