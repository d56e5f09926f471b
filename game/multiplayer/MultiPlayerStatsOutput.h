#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    std::string _lastStatsText;
    std::string _lastRawRouteName;
    std::string _formattedRouteName;
    std::string _roomPrefix, _speedPrefix, _kmhSuffix, _routePrefix, _kmLeftSuffix, _nextCityPrefix, _kmSuffix;
};
