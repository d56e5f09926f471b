/*
 * Moves one swing door between its modes over time. A request from the carriage manager starts
 * ExecuteDoorMode, which runs Animate for the leaf and the hatch in turn and ends in Finish.
 * _executing marks a sequence under way and blocks new ones, so each sequence must reach Finish,
 * either at its own end or through OnDisable.
 */
#include "game/train/doors/animators/ClassicDoorSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/train/doors/animators/DoorAngles.h"

using engine::Routine;

namespace {
bool IsOpening(CentralCarriageManager::DoorMode mode) {
    return mode == CentralCarriageManager::DoorMode::OpenWithoutStairs ||
           mode == CentralCarriageManager::DoorMode::OpenWithStairs;
}
}  // namespace

void ClassicDoorSystem::Start() {
    _thisDoorMode = DoorMode::Closed;
    if (auto* manager = ccm.get()) manager->RegisterDoorListener(this);
}

void ClassicDoorSystem::OnDisable() {
    // Deactivation stops the sequence for good; without this the door would stay half-open and
    // refuse every later request as still moving.
    if (_executing && !gameObject()->activeInHierarchy()) Finish(_targetMode);
}

void ClassicDoorSystem::UpdateDoorSystem(DoorType doorType, DoorMode mode) {
    if (doorType != thisDoorType || _executing || mode == _thisDoorMode) return;
    StartRoutine(ExecuteDoorMode(mode));
}

float ClassicDoorSystem::TargetDoorY(DoorMode mode) const {
    return IsOpening(mode) ? finalDoorLocalRotationY : initialDoorLocalRotationY;
}

float ClassicDoorSystem::TargetHatchX(DoorMode mode) const {
    // The hatch is out only in OpenWithStairs, so a change to OpenWithoutStairs folds it while the
    // leaf stays open.
    return mode == DoorMode::OpenWithStairs ? finalHatchLocalRotationX : initialHatchLocalRotationX;
}

void ClassicDoorSystem::ApplyInstant(float doorY, float hatchX) {
    if (auto* leaf = mainDoor.get()) DoorAngles::SetLocalY(*leaf, doorY);
    if (auto* h = hatch.get()) DoorAngles::SetLocalX(*h, hatchX);
}

void ClassicDoorSystem::Finish(DoorMode targetMode) {
    // Sets the exact end pose, which also removes any offset the tolerance let pass, before the
    // door accepts requests again.
    ApplyInstant(TargetDoorY(targetMode), TargetHatchX(targetMode));
    _executing = false;
    _thisDoorMode = targetMode;
}

Routine ClassicDoorSystem::ExecuteDoorMode(DoorMode targetMode) {
    _executing = true;
    // Kept in a member so that OnDisable knows which pose to finish in.
    _targetMode = targetMode;
    // The start angles come from the door's real pose, not from the configured one, so the
    // movement begins without a jump.
    const float startDoorY = mainDoor ? mainDoor->localEulerAngles().y : 0.0f;
    const float startHatchX = hatch ? hatch->localEulerAngles().x : 0.0f;
    const float targetHatchX = TargetHatchX(targetMode);

    // With a time of zero or less nothing is animated and Finish sets the pose in one step.
    if (timeToExecuteSeconds > 0) {
        const float half = timeToExecuteSeconds * 0.5f;
        // Compares by the shorter turn: a reading of 359.8 against a target of 0 differs by 0.2
        // degrees, within EpsDeg, and counts as in place.
        const bool hatchOutOfPlace = hatch && std::fabs(DoorAngles::Delta(startHatchX, targetHatchX)) > EpsDeg;
        if (IsOpening(targetMode)) {
            const bool leafOpen = std::fabs(DoorAngles::Delta(startDoorY, finalDoorLocalRotationY)) <= EpsDeg;
            if (leafOpen && hatchOutOfPlace) {
                // Only the hatch has to move, so it gets the whole time instead of half.
                co_await Animate(timeToExecuteSeconds, false, 0, 0, true, startHatchX, targetHatchX);
            } else if (!leafOpen) {
                // With a time of 2 the leaf takes 1 second and the hatch the next; if the hatch is
                // already in place, the sequence ends after the first.
                co_await Animate(half, true, startDoorY, finalDoorLocalRotationY, false, 0, 0);
                if (hatchOutOfPlace) co_await Animate(half, false, 0, 0, true, startHatchX, targetHatchX);
            }
        } else {
            // A part already in place is skipped and its half is not waited for, so a door opened
            // without stairs closes in half the time.
            if (hatchOutOfPlace) co_await Animate(half, false, 0, 0, true, startHatchX, initialHatchLocalRotationX);
            const bool leafClosed = std::fabs(DoorAngles::Delta(startDoorY, initialDoorLocalRotationY)) <= EpsDeg;
            if (!leafClosed) co_await Animate(half, true, startDoorY, initialDoorLocalRotationY, false, 0, 0);
        }
    }
    Finish(targetMode);
}

Routine ClassicDoorSystem::Animate(float duration, bool animateDoor, float startDoorY, float endDoorY,
                                   bool animateHatch, float startHatchX, float endHatchX) {
    // Parts are looked up every frame: the carriage may lose one while the door moves.
    auto leaf = [&] { return animateDoor ? mainDoor.get() : nullptr; };
    auto flap = [&] { return animateHatch ? hatch.get() : nullptr; };
    float elapsed = 0;
    // A duration of zero or less skips the loop and goes straight to the end angles.
    while (elapsed < duration) {
        const float t = engine::Mathf::Clamp01(duration <= 0 ? 1.0f : elapsed / duration);
        if (auto* l = leaf()) DoorAngles::SetLocalY(*l, DoorAngles::Interpolate(startDoorY, endDoorY, t));
        if (auto* h = flap()) DoorAngles::SetLocalX(*h, DoorAngles::Interpolate(startHatchX, endHatchX, t));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without drawing t = 1, so the end angles are set here.
    if (auto* l = leaf()) DoorAngles::SetLocalY(*l, endDoorY);
    if (auto* h = flap()) DoorAngles::SetLocalX(*h, endHatchX);
}
