#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

class AdvancedCarriageDoorData;
class DefaultTrainController;
class GlobalDoorController;
class LocationsLoadManager;
class LocomotiveReplaceManager;

// Pays a proper stop at a station: speed exactly 0 inside the stop window with a door open,
// once per station.
class StationStopMonitor : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> moneyMessage;
    float maxDistOfStop = 0;
    float minDistOfStop = 0;
    engine::Ref<engine::TextLabel> money;
    engine::Ref<engine::AudioSource> onSuccessAudio;
    // Looked up when the monitor starts.
    engine::Ref<LocationsLoadManager> locationsLoadManager;
    engine::Ref<DefaultTrainController> trainController;
    engine::Ref<GlobalDoorController> globalDoorController;
    engine::Ref<AdvancedCarriageDoorData> advancedCarriageDoorData;
    engine::Ref<LocomotiveReplaceManager> locomotiveReplaceManager;  // may be absent

    void Start() override;
    void Update() override;
    bool IsProperToStop() const;

private:
    bool _isReceivedHere = false;
};
