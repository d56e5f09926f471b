#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/train/doors/CentralCarriageManager.h"

// A swing door: the leaf turns about its local Y axis, the step hatch folds about its local X
// axis. Opening swings the leaf first and then deploys the hatch; closing runs the other way.
class ClassicDoorSystem : public engine::Component, public CentralCarriageManager::IUpdateDoorMode {
public:
    using DoorMode = CentralCarriageManager::DoorMode;
    using DoorType = CentralCarriageManager::DoorType;

    // Tolerance of every angle comparison of a sequence, in degrees.
    static constexpr float EpsDeg = 0.5f;

    DoorType thisDoorType = DoorType::BackLeft;
    float timeToExecuteSeconds = 0;
    engine::Ref<engine::Transform> mainDoor;
    float initialDoorLocalRotationY = 0;
    float finalDoorLocalRotationY = 0;
    engine::Ref<engine::Transform> hatch;
    float initialHatchLocalRotationX = 0;
    float finalHatchLocalRotationX = 0;
    engine::Ref<CentralCarriageManager> ccm;

    // Starts a sequence only for this door's group, for a new mode and while idle. Anything else
    // is dropped, not queued: the door state pushes again on the next save.
    void UpdateDoorSystem(DoorType doorType, DoorMode mode) override;

    engine::Routine ExecuteDoorMode(DoorMode targetMode);
    engine::Routine Animate(float duration, bool animateDoor, float startDoorY, float endDoorY, bool animateHatch,
                            float startHatchX, float endHatchX);
    void ApplyInstant(float doorY, float hatchX);

    DoorMode thisDoorMode() const { return _thisDoorMode; }
    bool executing() const { return _executing; }

    void Start() override;
    void OnDisable() override;

private:
    float TargetDoorY(DoorMode mode) const;
    float TargetHatchX(DoorMode mode) const;
    void Finish(DoorMode targetMode);

    DoorMode _thisDoorMode = DoorMode::Closed;
    bool _executing = false;
    DoorMode _targetMode = DoorMode::Closed;
};
