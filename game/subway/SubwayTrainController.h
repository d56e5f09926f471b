#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"

namespace RailroadEngine::Scripts {
class RailwayPath;
}

namespace SubwayMode {

class SubwayCameraSwitcher;

// The subway train on its root object: the two pedals become the leading carriage's speed
// (the others copy it), the handle tilts with the pedal held, the engine and wheel sounds
// follow, and a new location's path and start position are handed to every carriage.
class SubwayTrainController : public engine::Component {
public:
    engine::Ref<RailroadEngine::Scripts::CarriagePathController> headCar;
    float maxSpeed = 100;
    float enginePower = 6;
    float brakePower = 12;
    float rollingResistance = 1.5f;
    float engineRampUpTime = 2.5f;
    engine::Ref<engine::Transform> toggle;
    float targetXAngleOnEngineAcceleration = 0;
    float targetXAngleOnBrakesAcceleration = 0;
    engine::Ref<engine::AudioSource> engineAudio;
    engine::Ref<engine::AudioSource> wheelsAudio;
    engine::Ref<engine::AudioSource> buttonSwitchAudio;
    std::vector<engine::Ref<engine::GameObject>> externalLights;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void OnEnginePointerDown();
    void OnEnginePointerUp();
    void OnBrakesPointerDown();
    void OnBrakesPointerUp();
    void SwitchExternalLights();

    void ApplyNewPathToTrain(RailroadEngine::Scripts::RailwayPath* newPath);
    void SetTrainPositionByHeadCarriage(float zPosition);
    float GetTrainSpeed() const;

    bool externalLightsEnabled() const { return _externalLightsEnabled; }
    float engineRamp() const { return _engineRamp; }
    const std::vector<engine::Ref<RailroadEngine::Scripts::CarriagePathController>>& carriages() const {
        return _allCarriagesInTrain;
    }

private:
    // A scene that lacks a part the model needs keeps the train standing instead of crashing;
    // the reason is logged once.
    bool CanRun();
    void StandStill();
    void UpdateHandle(float dt);

    bool _onEngineAcceleration = false;
    bool _onBrakesAcceleration = false;
    bool _externalLightsEnabled = false;
    std::vector<engine::Ref<RailroadEngine::Scripts::CarriagePathController>> _allCarriagesInTrain;
    engine::Ref<SubwayCameraSwitcher> _cameraSwitcher;
    std::vector<float> _carriagePositions;
    float _engineRamp = 0;
    std::string _reportedFault;
};

}  // namespace SubwayMode
