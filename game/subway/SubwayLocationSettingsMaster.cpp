#include "game/subway/SubwayLocationSettingsMaster.h"

#include "engine/core/Runtime.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayLightModeTracker.h"
#include "game/subway/SubwayTrainController.h"
#include "game/subway/SubwayTunnelPositionsData.h"

namespace SubwayMode {

void SubwayLocationSettingsMaster::Start() {
    _subwayTrainController = engine::FindObjectOfType<SubwayTrainController>();
    _subwayLightModeTracker = engine::FindObjectOfType<SubwayLightModeTracker>();
    _subwayCameraSwitcher = engine::FindObjectOfType<SubwayCameraSwitcher>();
    if (SubwayTrainController* train = _subwayTrainController.get()) {
        // Set back first: the path places each carriage from where it stands, and the points
        // may already be registered, so the path must meet the train at the location's start.
        train->SetTrainPositionByHeadCarriage(trainRespawnZPosition);
        train->ApplyNewPathToTrain(railwayPathOfThisLocation.get());
    }
    if (SubwayLightModeTracker* tracker = _subwayLightModeTracker.get())
        tracker->ReloadTunnelPositionsData(GetComponent<SubwayTunnelPositionsData>());
    if (SubwayCameraSwitcher* ring = _subwayCameraSwitcher.get()) ring->RespawnFpc(fpcRespawnPoint.get());
}

}  // namespace SubwayMode
