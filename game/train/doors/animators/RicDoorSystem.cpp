/*
 * Runs one door through up to three consecutive stages per mode change: leaf out or in, leaf
 * sideways, stairs. UpdateDoorSystem starts ExecuteSequence and keeps its handle, which is what
 * marks the door as busy. Each stage measures the live pose against its target and returns at once
 * when nothing is left to do, so one fixed order per target mode serves whatever mode the door
 * comes from. Targets are offsets from the positions captured in Start.
 */
#include "game/train/doors/animators/RicDoorSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/train/doors/animators/DoorAngles.h"

using engine::Routine;
using engine::Vector3;

void RicDoorSystem::Start() {
    if (auto* leaf = door.get()) _initialDoorPos = leaf->localPosition();
    if (auto* board = slideStair.get()) _initialSlideStairPos = board->localPosition();
    if (auto* manager = ccm.get()) manager->RegisterDoorListener(this);
}

void RicDoorSystem::OnDisable() {
    // Deactivation stops the sequence for good; settle the pose it was heading for.
    if (_doorRoutine.IsRunning() && !gameObject()->activeInHierarchy()) {
        // ExecuteSequence sets _currentMode before its first wait, so it already names the goal
        // rather than the mode being left.
        SettleAt(_currentMode);
        _doorRoutine = {};
    }
}

void RicDoorSystem::UpdateDoorSystem(DoorType doorType, DoorMode mode) {
    // The handle alone cannot tell idle: a sequence with nothing to move ends inside
    // StartRoutine, before the handle is stored, so a finished handle counts as idle.
    if (doorType != thisDoorType || mode == _currentMode || _doorRoutine.IsRunning()) return;
    _doorRoutine = StartRoutine(ExecuteSequence(mode));
    if (!_doorRoutine.IsRunning()) _doorRoutine = {};
}

// Writes the end pose of a mode in one step; a value outside the three modes changes nothing, as
// in ExecuteSequence.
void RicDoorSystem::SettleAt(DoorMode mode) {
    if (mode != DoorMode::Closed && mode != DoorMode::OpenWithoutStairs && mode != DoorMode::OpenWithStairs) return;
    const bool open = mode != DoorMode::Closed;
    const bool stairsOut = mode == DoorMode::OpenWithStairs;
    if (auto* leaf = door.get())
        leaf->SetLocalPosition(open ? _initialDoorPos + Vector3(sideMoveDist, 0, moveDist) : _initialDoorPos);
    if (auto* board = slideStair.get()) {
        Vector3 p = board->localPosition();
        p.x = _initialSlideStairPos.x + (stairsOut ? stairSideMoveDist : 0.0f);
        board->SetLocalPosition(p);
    }
    if (auto* s = rotateStairs.get())
        DoorAngles::SetLocalZ(*s, stairsOut ? finalStairsLocalRotationZ : initialStairsLocalRotationZ);
    if (auto* h = hatch.get())
        DoorAngles::SetLocalX(*h, stairsOut ? finalHatchLocalRotationX : initialHatchLocalRotationX);
}

Routine RicDoorSystem::ExecuteSequence(DoorMode targetMode) {
    _currentMode = targetMode;
    const float phase = timeToExecuteSeconds / 3.0f;
    switch (targetMode) {
        case DoorMode::OpenWithStairs:
            co_await MoveDoorAxis(0, true, phase);
            co_await MoveDoorAxis(2, true, phase);
            co_await AnimateStairs(true, phase);
            break;
        case DoorMode::OpenWithoutStairs:
            // The stairs go in before the leaf moves. Coming from a finished OpenWithStairs only
            // this stage has work; coming from a finished Closed only the two leaf stages do.
            co_await AnimateStairs(false, phase);
            co_await MoveDoorAxis(0, true, phase);
            co_await MoveDoorAxis(2, true, phase);
            break;
        case DoorMode::Closed:
            // The opening order reversed: the leaf must slide back along z before it is drawn in
            // along x.
            co_await AnimateStairs(false, phase);
            co_await MoveDoorAxis(2, false, phase);
            co_await MoveDoorAxis(0, false, phase);
            break;
        default:
            break;
    }
    // The finished handle now reads as idle; clearing it from inside would drop the frame that runs.
}

Routine RicDoorSystem::MoveDoorAxis(int axis, bool open, float fullDuration) {
    engine::Transform* leaf = door.get();
    if (!leaf) co_return;
    Vector3 p = leaf->localPosition();
    const bool alongX = axis == 0;
    const float start = alongX ? p.x : p.z;
    const float travel = alongX ? sideMoveDist : moveDist;
    const float target = (alongX ? _initialDoorPos.x : _initialDoorPos.z) + (open ? travel : 0.0f);
    // A reference into p: only the chosen axis changes, and the other two are written back as read
    // at the start of the stage.
    float& value = alongX ? p.x : p.z;
    if (std::fabs(start - target) < 0.001f) co_return;

    float duration = fullDuration;
    // A partial move gets a matching part of the time: 0.3 left of a travel of 1.2 with a phase of
    // 2 seconds takes 0.5 seconds. A travel near zero cannot be divided by and keeps the full
    // phase.
    if (std::fabs(travel) > 0.001f) duration = std::fabs(start - target) / std::fabs(travel) * fullDuration;
    if (duration <= 0) {
        value = target;
        leaf->SetLocalPosition(p);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // Time advances before the step, so the first frame already moves the leaf; the clamp
        // catches the overshoot of the last one.
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed / duration);
        value = start + (target - start) * t;
        if (auto* l = door.get()) l->SetLocalPosition(p);
        co_await engine::NextFrame();
    }
    value = target;
    if (auto* l = door.get()) l->SetLocalPosition(p);
}

Routine RicDoorSystem::AnimateStairs(bool open, float fullDuration) {
    const float boardTarget = _initialSlideStairPos.x + (open ? stairSideMoveDist : 0.0f);
    const float stairsTarget = open ? finalStairsLocalRotationZ : initialStairsLocalRotationZ;
    const float hatchTarget = open ? finalHatchLocalRotationX : initialHatchLocalRotationX;
    const float boardStart = slideStair ? slideStair->localPosition().x : 0.0f;
    const float stairsStart = rotateStairs ? rotateStairs->localEulerAngles().z : 0.0f;
    const float hatchStart = hatch ? hatch->localEulerAngles().x : 0.0f;

    // How much of the stairs' travel is left; the hatch rides along and does not count.
    float f = 0;
    // The larger remaining share sets the time for both parts, so they arrive together: a board
    // 0.3 from home with a travel of 0.4 gives 0.75, stairs half folded give 0.5, and the stage
    // lasts 0.75 of a phase.
    if (slideStair) f = stairSideMoveDist == 0 ? 0.0f : std::fabs((boardStart - boardTarget) / stairSideMoveDist);
    if (rotateStairs) {
        const float full = DoorAngles::Delta(initialStairsLocalRotationZ, finalStairsLocalRotationZ);
        // A configured turn of 0.1 or less is left out, which also keeps the divisor away from
        // zero.
        if (std::fabs(full) > 0.1f) f = std::max(f, std::fabs(DoorAngles::Delta(stairsStart, stairsTarget) / full));
    }
    // Without a board or turning stairs f stays 0, so a hatch alone does not start this stage.
    if (f < 0.001f) co_return;

    auto place = [&](float t) {
        if (auto* board = slideStair.get()) {
            Vector3 p = board->localPosition();
            p.x = boardStart + (boardTarget - boardStart) * t;
            board->SetLocalPosition(p);
        }
        if (auto* s = rotateStairs.get())
            DoorAngles::SetLocalZ(*s, DoorAngles::Interpolate(stairsStart, stairsTarget, t));
        if (auto* h = hatch.get()) DoorAngles::SetLocalX(*h, DoorAngles::Interpolate(hatchStart, hatchTarget, t));
    };
    auto placeExactly = [&] {
        if (auto* board = slideStair.get()) {
            Vector3 p = board->localPosition();
            p.x = boardTarget;
            board->SetLocalPosition(p);
        }
        if (auto* s = rotateStairs.get()) DoorAngles::SetLocalZ(*s, stairsTarget);
        if (auto* h = hatch.get()) DoorAngles::SetLocalX(*h, hatchTarget);
    };

    const float duration = f * fullDuration;
    if (duration <= 0) {
        placeExactly();
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        place(engine::Mathf::Clamp01(elapsed / duration));
        co_await engine::NextFrame();
    }
    placeExactly();
}
