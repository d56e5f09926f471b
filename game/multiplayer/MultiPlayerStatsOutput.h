#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interface/hud/TripText.h"

namespace engine {
class TextLabel;
}
class MultiPlayerChunkGenerator;
class MultiPlayerTrainReceiver;

// The room's trip text: room name, shared speed, route and distance. Rebuilt each frame, handed
// to the label only when it changed.
class MultiPlayerStatsOutput : public engine::Component {
public:
    static constexpr size_t MaxRouteNameLength = 18;

    engine::Ref<engine::TextLabel> tripStatsText;
    engine::Ref<MultiPlayerTrainReceiver> trainReceiver;
    engine::Ref<MultiPlayerChunkGenerator> chunkGenerator;

    void Start() override;
    void Update() override;

private:
    TripText _trip{MaxRouteNameLength};
    std::string _roomPrefix;
};
