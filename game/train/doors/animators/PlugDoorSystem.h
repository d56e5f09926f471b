#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/train/doors/CentralCarriageManager.h"

// A plug door: the leaf first moves out along its local x, then slides along its local z.
// Folding stairs (local Z angle) and a hatch (local X angle) turn while the leaf slides.
class PlugDoorSystem : public engine::Component, public CentralCarriageManager::IUpdateDoorMode {
public:
    using DoorMode = CentralCarriageManager::DoorMode;
    using DoorType = CentralCarriageManager::DoorType;

    DoorType thisDoorType = DoorType::BackLeft;
    float timeToExecuteSeconds = 0;
    engine::Ref<engine::Transform> stairs;
    float initialStairsLocalRotationZ = 0;
    float finalStairsLocalRotationZ = 0;
    engine::Ref<engine::Transform> hatch;
    float initialHatchLocalRotationX = 0;
    float finalHatchLocalRotationX = 0;
    engine::Ref<engine::Transform> door;  // required
    float sideMoveDist = 0;
    float moveDist = 0;
    engine::Ref<CentralCarriageManager> ccm;  // required

    // Starts a sequence only for this door's group, for a new mode and while idle. Anything else
    // is dropped, not queued.
    void UpdateDoorSystem(DoorType doorType, DoorMode mode) override;

    engine::Routine ExecuteDoorMode(DoorMode targetMode);
    engine::Routine AnimateDoor(engine::Vector3 startPos, engine::Vector3 endPos, float startStairsRot,
                                float endStairsRot, float startHatchRot, float endHatchRot, float duration,
                                bool animateExtras);
    void ApplyInstant(engine::Vector3 doorPos, float stairsRotZ, float hatchRotX);

    DoorMode thisDoorMode() const { return _thisDoorMode; }
    bool executing() const { return _executing; }

    void Start() override;
    void OnDisable() override;

private:
    engine::Vector3 TargetPos(DoorMode mode) const;
    float TargetStairsZ(DoorMode mode) const;
    float TargetHatchX(DoorMode mode) const;
    void Finish(DoorMode targetMode);

    DoorMode _thisDoorMode = DoorMode::Closed;
    bool _executing = false;
    engine::Vector3 _initialDoorLocalPos;
    DoorMode _targetMode = DoorMode::Closed;
};
