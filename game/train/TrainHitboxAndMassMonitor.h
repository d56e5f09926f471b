#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/multiplayer/RoomLinks.h"

class CarMoveManager;
class DefaultTrainController;

// One per train model: sums the cars' masses for the speed model and fits the train-wide
// trigger box about all cars, again whenever the composition changes.
class TrainHitboxAndMassMonitor : public engine::Component {
public:
    TrainHitboxAndMassMonitor();

    void Start() override;
    void Update() override;

private:
    void CheckComposition();
    void Recalculate();
    void SendMass(float mass);
    void FindControllers();
    void CollectCars(engine::Transform* t);

    engine::Ref<engine::BoxCollider> _boxCollider;
    std::vector<engine::Ref<CarMoveManager>> _currentWagons;
    std::vector<engine::Ref<CarMoveManager>> _cachedWagons;

public:
    // Set on each train model.
    float checkInterval = 0.5f;

private:
    float _timer = 0;
    bool _isMultiplayer = false;
    engine::Ref<DefaultTrainController> _defaultTrainController;
    engine::Ref<RoomLinks::IRoomTrainDrive> _multiPlayerTrainController;

public:
    // Set on each train model: the cars never change, so one check suffices.
    bool isFixedComposition = false;
};
