#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace RailroadEngine::Scripts {
class RailwayPath;
}

namespace SubwayMode {

class SubwayCameraSwitcher;
class SubwayLightModeTracker;
class SubwayTrainController;

// On each location template: when the location starts it re-seats the train on its path and
// start position, hands its tunnel stretches to the light tracker and puts the walker at its
// respawn point.
class SubwayLocationSettingsMaster : public engine::Component {
public:
    engine::Ref<RailroadEngine::Scripts::RailwayPath> railwayPathOfThisLocation;
    float trainRespawnZPosition = 0;
    engine::Ref<engine::Transform> fpcRespawnPoint;

    void Start() override;

private:
    engine::Ref<SubwayTrainController> _subwayTrainController;
    engine::Ref<SubwayLightModeTracker> _subwayLightModeTracker;
    engine::Ref<SubwayCameraSwitcher> _subwayCameraSwitcher;
};

}  // namespace SubwayMode
