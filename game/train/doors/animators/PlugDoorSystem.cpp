/*
 * Moves one plug door, with optional stairs and hatch, between the modes that the carriage manager
 * pushes. A push accepted by UpdateDoorSystem starts ExecuteDoorMode, which runs AnimateDoor in
 * one or two stages and ends in Finish, where the exact pose is written, the mode recorded and the
 * door freed for the next push. Target positions are offsets from the leaf position captured in
 * Start, so the leaf must stand closed at that moment.
 */
#include "game/train/doors/animators/PlugDoorSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/train/doors/animators/DoorAngles.h"

using engine::Routine;
using engine::Vector3;

namespace {
// Any mode other than the two open ones counts as closing, here and in the target helpers below.
bool IsOpening(CentralCarriageManager::DoorMode mode) {
    return mode == CentralCarriageManager::DoorMode::OpenWithoutStairs ||
           mode == CentralCarriageManager::DoorMode::OpenWithStairs;
}
}  // namespace

void PlugDoorSystem::Start() {
    _thisDoorMode = DoorMode::Closed;
    if (auto* leaf = door.get()) _initialDoorLocalPos = leaf->localPosition();
    // Without its leaf or its carriage the door has nothing to move or no one to hear; it stays
    // out of the carriage's list instead of failing on every push.
    if (!door || !ccm) {
        engine::Log::Error("PlugDoorSystem on '" + gameObject()->name() + "' needs its door and its carriage manager");
        return;
    }
    // Registration comes last, so a push from the manager finds the closed position already
    // captured.
    ccm->RegisterDoorListener(this);
}

void PlugDoorSystem::OnDisable() {
    // Deactivation stops the sequence for good; settle the pose so later requests are heard.
    if (_executing && !gameObject()->activeInHierarchy()) Finish(_targetMode);
}

void PlugDoorSystem::UpdateDoorSystem(DoorType doorType, DoorMode mode) {
    // _thisDoorMode keeps the old mode until Finish, so _executing is what stops a repeated push
    // from starting a second sequence.
    if (doorType != thisDoorType || _executing || mode == _thisDoorMode) return;
    StartRoutine(ExecuteDoorMode(mode));
}

Vector3 PlugDoorSystem::TargetPos(DoorMode mode) const {
    // Both open modes share one leaf position: with the closed leaf at (0, 0, 0), sideMoveDist 0.1
    // and moveDist 1.2 it is (0.1, 0, 1.2).
    return IsOpening(mode) ? _initialDoorLocalPos + Vector3(sideMoveDist, 0, moveDist) : _initialDoorLocalPos;
}

float PlugDoorSystem::TargetStairsZ(DoorMode mode) const {
    return mode == DoorMode::OpenWithStairs ? finalStairsLocalRotationZ : initialStairsLocalRotationZ;
}

float PlugDoorSystem::TargetHatchX(DoorMode mode) const {
    return mode == DoorMode::OpenWithStairs ? finalHatchLocalRotationX : initialHatchLocalRotationX;
}

void PlugDoorSystem::ApplyInstant(Vector3 doorPos, float stairsRotZ, float hatchRotX) {
    if (auto* leaf = door.get()) leaf->SetLocalPosition(doorPos);
    if (auto* s = stairs.get()) DoorAngles::SetLocalZ(*s, stairsRotZ);
    if (auto* h = hatch.get()) DoorAngles::SetLocalX(*h, hatchRotX);
}

void PlugDoorSystem::Finish(DoorMode targetMode) {
    ApplyInstant(TargetPos(targetMode), TargetStairsZ(targetMode), TargetHatchX(targetMode));
    _executing = false;
    _thisDoorMode = targetMode;
}

Routine PlugDoorSystem::ExecuteDoorMode(DoorMode targetMode) {
    _executing = true;
    // Kept in a member because OnDisable needs the goal and cannot reach the coroutine's
    // parameter.
    _targetMode = targetMode;
    const Vector3 start = door ? door->localPosition() : _initialDoorLocalPos;
    float stairsZ = stairs ? stairs->localEulerAngles().z : 0.0f;
    float hatchX = hatch ? hatch->localEulerAngles().x : 0.0f;
    const Vector3 target = TargetPos(targetMode);
    const float targetStairs = TargetStairsZ(targetMode);
    const float targetHatch = TargetHatchX(targetMode);
    const Vector3 middle = _initialDoorLocalPos + Vector3(sideMoveDist, 0, 0);
    // Stages read the angles again between them; a missing part keeps its earlier reading.
    auto reread = [&] {
        if (auto* s = stairs.get()) stairsZ = s->localEulerAngles().z;
        if (auto* h = hatch.get()) hatchX = h->localEulerAngles().x;
    };

    // With a time of zero or less no stage runs, and Finish places everything without waiting for
    // a frame.
    if (timeToExecuteSeconds > 0) {
        const float half = timeToExecuteSeconds * 0.5f;
        if (IsOpening(targetMode)) {
            // Switching between the two open modes leaves the leaf where it is, so the stairs and
            // hatch get the whole time instead of half.
            if ((start - target).sqrMagnitude() < 1e-10f) {
                co_await AnimateDoor(start, start, stairsZ, targetStairs, hatchX, targetHatch, timeToExecuteSeconds,
                                     true);
            } else {
                co_await AnimateDoor(start, middle, stairsZ, stairsZ, hatchX, hatchX, half, false);
                reread();
                // Exact comparison: the hatch follows the stairs only, never on its own.
                const bool extras = stairs && stairsZ != targetStairs;
                // With extras false the hatch is not animated either; Finish then sets its angle.
                co_await AnimateDoor(middle, target, stairsZ, targetStairs, hatchX, targetHatch, half, extras);
            }
        } else {
            const bool extras = stairs && stairsZ != initialStairsLocalRotationZ;
            // Closing runs the stages in reverse: the stairs and hatch fold while the leaf slides
            // back to middle, and then the leaf is drawn in.
            co_await AnimateDoor(start, middle, stairsZ, initialStairsLocalRotationZ, hatchX,
                                 initialHatchLocalRotationX, half, extras);
            reread();
            co_await AnimateDoor(middle, _initialDoorLocalPos, stairsZ, stairsZ, hatchX, hatchX, half, false);
        }
    }
    Finish(targetMode);
}

Routine PlugDoorSystem::AnimateDoor(Vector3 startPos, Vector3 endPos, float startStairsRot, float endStairsRot,
                                    float startHatchRot, float endHatchRot, float duration, bool animateExtras) {
    float elapsed = 0;
    // t is taken before the time advances, so with a duration of 1 and frames of 0.25 the steps
    // are 0, 0.25, 0.5 and 0.75; the lines after the loop supply the exact end. Parts are looked
    // up again after each wait, so one that has gone is skipped.
    while (elapsed < duration) {
        const float t = engine::Mathf::Clamp01(duration <= 0 ? 1.0f : elapsed / duration);
        if (auto* leaf = door.get()) leaf->SetLocalPosition(startPos + (endPos - startPos) * t);
        if (animateExtras) {
            if (auto* s = stairs.get())
                DoorAngles::SetLocalZ(*s, DoorAngles::Interpolate(startStairsRot, endStairsRot, t));
            if (auto* h = hatch.get())
                DoorAngles::SetLocalX(*h, DoorAngles::Interpolate(startHatchRot, endHatchRot, t));
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (auto* leaf = door.get()) leaf->SetLocalPosition(endPos);
    if (animateExtras) {
        if (auto* s = stairs.get()) DoorAngles::SetLocalZ(*s, endStairsRot);
        if (auto* h = hatch.get()) DoorAngles::SetLocalX(*h, endHatchRot);
    }
}
