/*
 * Advances the train once per physics step: it picks the active record, runs the speed model and
 * moves the transform by the result. The active record is either the selected catalogue entry or,
 * once UpdateTrainHolder has succeeded, the custom one. Getters read through the same choice and
 * fall back to neutral values when there is no record.
 */
#include "game/train/DefaultTrainController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/train/TrainSpeedModel.h"

void DefaultTrainController::FixedUpdate() { MoveTrain(); }

void DefaultTrainController::MoveTrain() {
    // The negated mass test also stops a NaN mass, not just zero or less.
    if (!gameStarted || IsRedactorUsedAndTrainPerformanceAndNull() || !(_trainMassKg > 0.0f)) return;
    const SO::TrainData* r = GetActiveTrainData();
    if (!r || !trainData) return;

    TrainSpeedModel::Params p;
    p.massKg = _trainMassKg;
    p.enginePowerKw = r->EnginePowerKw;
    p.maxBrakingForceKn = r->MaxBrakingForceKn;
    p.gearRatio = r->GearRatio;
    p.startPhaseLimit = r->StartPhaseLimit;
    p.maxSpeed = r->MaxSpeed;
    p.displaySpeedScale = trainData->DisplaySpeedScale;
    p.rollOutCoefficient = trainData->RollOutCoefficient;
    float next = TrainSpeedModel::Step(p, speed, _isAdd, _isDis, speedLocked);
    // The catalogue refuses values that break the model; a record changed at run time could
    // still slip one through, and one bad step must not fling the train to infinity.
    if (!std::isfinite(next)) {
        if (!_faultLogged)
            engine::Log::Error("Train record \"" + r->name + "\" gives no finite speed; the train stops");
        // Later faults still stop the train but are no longer logged.
        _faultLogged = true;
        // A stored NaN would be fed back into the next step, so the train restarts from rest.
        speed = 0;
        return;
    }
    speed = next;
    // The speed is distance per physics step, with no time factor: 0.5 moves the train 0.5 units.
    // Reversing flips the movement only and leaves the stored speed's sign alone.
    float z = _reversedMovement ? -speed : speed;
    transform()->Translate(engine::Vector3(0, 0, z), engine::Space::Self);
}

void DefaultTrainController::UpdateTrainMass(float totalMass) {
    // Zero or negative masses are accepted here, but MoveTrain then leaves the train where it is.
    if (!std::isfinite(totalMass)) {
        engine::Log::Error("Train mass must be finite; the train keeps its mass");
        return;
    }
    _trainMassKg = totalMass;
}

void DefaultTrainController::UpdateTrainHolder(int32_t newIndex) {
    if (!trainData) {
        engine::Log::Error("UpdateTrainHolder: the controller has no train catalogue");
        return;
    }
    const auto& holders = trainData->LocomotiveOrderedHolders;
    // With three holders, indices 0 to 2 pass; a refused index leaves the current record in use.
    if (newIndex < 0 || static_cast<size_t>(newIndex) >= holders.size()) {
        engine::Log::Error("UpdateTrainHolder: index " + std::to_string(newIndex) +
                           " is outside LocomotiveOrderedHolders (" + std::to_string(holders.size()) + " entries)");
        return;
    }
    // From here GetActiveTrainData returns the custom record and ignores the selected index.
    _redactorUsed = true;
    trainData->CustomTrainPerformance = holders[static_cast<size_t>(newIndex)];
}

SO::TrainData* DefaultTrainController::GetActiveTrainData() const {
    if (!trainData) return nullptr;
    // This can be null when the holder entry is empty, so callers must check the result.
    if (_redactorUsed) return trainData->CustomTrainPerformance;
    if (_selectedTrain < 0 || static_cast<size_t>(_selectedTrain) >= trainData->AllTrains.size()) return nullptr;
    return trainData->AllTrains[static_cast<size_t>(_selectedTrain)];
}

bool DefaultTrainController::IsRedactorUsedAndTrainPerformanceAndNull() const {
    return _redactorUsed && (!trainData || !trainData->CustomTrainPerformance);
}

int32_t DefaultTrainController::GetDisplaySpeed() const {
    return TrainSpeedModel::DisplaySpeed(speed, trainData ? trainData->DisplaySpeedScale : 0.0f);
}

SO::TrainType DefaultTrainController::GetTrainType() const {
    // A custom train counts as a passenger train whatever type its record holds.
    if (_redactorUsed) return SO::TrainType::Passenger;
    const SO::TrainData* t = GetActiveTrainData();
    return t ? t->Type : SO::TrainType::Passenger;
}

float DefaultTrainController::GetActualCabinPosX() const {
    const SO::TrainData* t = GetActiveTrainData();
    return t ? t->CabinPosX : 0.0f;
}

float DefaultTrainController::GetActualCabinPosY() const {
    const SO::TrainData* t = GetActiveTrainData();
    return t ? t->CabinPosY : 0.0f;
}

void DefaultTrainController::OnSuccessFinishRoute() {
    // Only the canvases change; the speed and the started flag are left as they are.
    if (auto* controls = trainControlCanvas.get()) controls->SetActive(false);
    if (auto* reward = onEndRewardCanvas.get()) reward->SetActive(true);
}
