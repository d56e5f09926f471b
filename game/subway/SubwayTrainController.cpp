/*
 * Feeds the pedal flags through the speed model once per fixed step and writes the result to the
 * head carriage, the two sounds and the handle. The pointer callbacks only set or clear flags, so
 * a press takes effect at the next step. Start must have listed the carriages before a path or
 * position can be applied, as both work from that list. If a required part is missing or the head
 * carriage is disabled, the step ends early with the train at rest.
 */
#include "game/subway/SubwayTrainController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwaySpeedModel.h"

using RailroadEngine::Scripts::CarriagePathController;

namespace SubwayMode {

namespace {
// Accepts an empty source, because StandStill also runs when a missing sound is the fault.
void SetOn(const engine::Ref<engine::AudioSource>& source, bool on) {
    if (engine::AudioSource* s = source.get()) s->SetEnabled(on);
}
}  // namespace

void SubwayTrainController::Awake() {
    // The scene's graphics receiver applies the stored frame cap when it starts.
    engine::Application::SetTargetFrameRate(-1);
}

void SubwayTrainController::Start() {
    SetOn(engineAudio, false);
    SetOn(wheelsAudio, false);
    std::vector<CarriagePathController*> found = GetComponentsInChildren<CarriagePathController>(true);
    // The foremost carriage comes first, and SetTrainPositionByHeadCarriage relies on index 0
    // being the head.
    std::stable_sort(found.begin(), found.end(), [](CarriagePathController* a, CarriagePathController* b) {
        return a->transform()->position().z > b->transform()->position().z;
    });
    _allCarriagesInTrain.clear();
    _carriagePositions.clear();
    for (CarriagePathController* c : found) {
        _allCarriagesInTrain.emplace_back(c);
        // Kept index for index with the carriage list; these starting z values serve later as
        // offsets from the head.
        _carriagePositions.push_back(c->transform()->position().z);
    }
    _cameraSwitcher = GetComponent<SubwayCameraSwitcher>();
}

bool SubwayTrainController::CanRun() {
    std::string fault;
    if (!headCar) fault = "the head carriage is not set";
    else if (!(maxSpeed > 0)) fault = "maxSpeed must be above 0";
    else if (!engineAudio || !wheelsAudio) fault = "the engine or wheel sound is not set";
    if (fault.empty()) {
        // Forgetting the old fault lets the same one be logged again if it returns after a good
        // step.
        _reportedFault.clear();
        return true;
    }
    // This runs every physics step, so only a change of message reaches the log.
    if (fault != _reportedFault) {
        engine::Log::Error("SubwayTrainController: " + fault + "; the train stays where it is.");
        _reportedFault = fault;
    }
    return false;
}

void SubwayTrainController::StandStill() {
    // The pedal flags and engine ramp are left alone; only the speed is zeroed.
    if (CarriagePathController* head = headCar.get()) head->speed = 0;
    SetOn(engineAudio, false);
    SetOn(wheelsAudio, false);
}

void SubwayTrainController::FixedUpdate() {
    if (!CanRun()) {
        StandStill();
        return;
    }
    CarriagePathController* head = headCar.get();
    if (!head->enabled()) {
        StandStill();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    SubwaySpeedModel::Params p{maxSpeed, enginePower, brakePower, rollingResistance, engineRampUpTime};
    // The head carriage's own field stores the speed between steps while the ramp is kept here, so
    // both must be written back after the step.
    SubwaySpeedModel::State s{head->speed, _engineRamp};
    SubwaySpeedModel::Sounds sounds = SubwaySpeedModel::Step(p, s, _onEngineAcceleration, _onBrakesAcceleration, dt);
    _engineRamp = s.engineRamp;
    head->speed = s.speed;
    // CanRun has already checked both sources, so they are used here without a null test.
    engine::AudioSource* engineSound = engineAudio.get();
    engineSound->SetEnabled(sounds.engineOn);
    if (sounds.engineOn) engineSound->SetPitch(sounds.enginePitch);
    engine::AudioSource* wheels = wheelsAudio.get();
    wheels->SetEnabled(sounds.wheelsOn);
    wheels->SetPitch(sounds.wheelsPitch);
    UpdateHandle(dt);
}

void SubwayTrainController::UpdateHandle(float dt) {
    engine::Transform* handle = toggle.get();
    if (!handle) return;
    float x = 0;
    // The engine pedal is tested first, matching the model when both pedals are held.
    if (_onEngineAcceleration) x = targetXAngleOnEngineAcceleration;
    else if (_onBrakesAcceleration) x = targetXAngleOnBrakesAcceleration;
    // The current y and z angles go into the target, so only the tilt about x changes.
    const engine::Vector3 e = handle->localEulerAngles();
    // Each step covers a share of the remaining angle: 0.12 of it at a step of 0.02 seconds, so
    // the handle eases into place.
    handle->SetLocalRotation(
        engine::Quaternion::Lerp(handle->localRotation(), engine::Quaternion::Euler(x, e.y, e.z), dt * 6.0f));
}

void SubwayTrainController::OnEnginePointerDown() {
    _onEngineAcceleration = true;
    if (SubwayCameraSwitcher* ring = _cameraSwitcher.get()) ring->ForceCheckFpcSelection();
}

void SubwayTrainController::OnEnginePointerUp() { _onEngineAcceleration = false; }
void SubwayTrainController::OnBrakesPointerDown() { _onBrakesAcceleration = true; }
void SubwayTrainController::OnBrakesPointerUp() { _onBrakesAcceleration = false; }

void SubwayTrainController::SwitchExternalLights() {
    _externalLightsEnabled = !_externalLightsEnabled;
    for (const auto& light : externalLights)
        if (engine::GameObject* go = light.get()) go->SetActive(_externalLightsEnabled);
    if (engine::AudioSource* click = buttonSwitchAudio.get()) click->Play();
}

void SubwayTrainController::ApplyNewPathToTrain(RailroadEngine::Scripts::RailwayPath* newPath) {
    for (const auto& c : _allCarriagesInTrain)
        if (CarriagePathController* car = c.get()) car->SetRailwayPath(newPath);
}

void SubwayTrainController::SetTrainPositionByHeadCarriage(float zPosition) {
    for (size_t i = 0; i < _allCarriagesInTrain.size(); ++i) {
        CarriagePathController* car = _allCarriagesInTrain[i].get();
        // An empty entry is skipped but keeps its index, so later carriages still match their
        // recorded offsets.
        if (!car) continue;
        // With recorded z values 0, -20 and -40, a position of 300 places the carriages at 300,
        // 280 and 260. The spacing holds because the head was recorded at 0.
        const float z = i == 0 ? zPosition : _carriagePositions[i] + zPosition;
        car->transform()->SetLocalPosition({0, 0, z});
    }
}

float SubwayTrainController::GetTrainSpeed() const {
    const CarriagePathController* head = headCar.get();
    return head ? head->speed : 0.0f;
}

}  // namespace SubwayMode
