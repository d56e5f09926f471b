#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/train/doors/CentralCarriageManager.h"

// A staged plug door: out along the leaf's local x, a slide along its local z, and a stairs
// stage (stair board along its local x, folding stairs about Z, hatch about X), each in a third
// of the sequence time scaled by how much of its travel is left.
class RicDoorSystem : public engine::Component, public CentralCarriageManager::IUpdateDoorMode {
public:
    using DoorMode = CentralCarriageManager::DoorMode;
    using DoorType = CentralCarriageManager::DoorType;

    DoorType thisDoorType = DoorType::BackLeft;
    float timeToExecuteSeconds = 0;
    engine::Ref<engine::Transform> door;
    float sideMoveDist = 0;
    float moveDist = 0;
    engine::Ref<engine::Transform> slideStair;
    float stairSideMoveDist = 0;
    engine::Ref<engine::Transform> rotateStairs;
    float initialStairsLocalRotationZ = 0;
    float finalStairsLocalRotationZ = 0;
    engine::Ref<engine::Transform> hatch;
    float initialHatchLocalRotationX = 0;
    float finalHatchLocalRotationX = 0;
    engine::Ref<CentralCarriageManager> ccm;

    // Starts a sequence only for this door's group, for a mode other than the last one started
    // and while idle; anything else is dropped.
    void UpdateDoorSystem(DoorType doorType, DoorMode mode) override;

    engine::Routine ExecuteSequence(DoorMode targetMode);
    // axis 0 moves along local x, any other value along local z.
    engine::Routine MoveDoorAxis(int axis, bool open, float fullDuration);
    engine::Routine AnimateStairs(bool open, float fullDuration);

    DoorMode currentMode() const { return _currentMode; }
    bool running() const { return _doorRoutine.IsRunning(); }

    void Start() override;
    void OnDisable() override;

private:
    void SettleAt(DoorMode mode);

    engine::Vector3 _initialDoorPos;
    engine::Vector3 _initialSlideStairPos;
    DoorMode _currentMode = DoorMode::Closed;
    engine::Routine _doorRoutine;
};
