/*
 * Passes each frame's touches to a look helper, which updates the pitch and yaw kept here; when it
 * returns true they become the rig's local rotation. Start takes both angles from the scene's
 * rotation, so the first touch turns the view from where it stands. Zoom goes through the same
 * helper but is not held back before the drive starts.
 */
#include "game/interface/cameras/CameraMoveOnSwipeController.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/train/DefaultTrainController.h"

void CameraMoveOnSwipeController::Start() {
    _controller = engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam && transform()->childCount() > 0) cam = transform()->GetChild(0)->GetComponent<engine::Camera>();
    _cam = engine::Ref<engine::Camera>(cam);
    engine::Vector3 e = transform()->localEulerAngles();
    _currentRotationX = TouchLook::NormalizeAngle(e.x);
    _currentRotationY = e.y;
    // Read once, so a setting changed later does not reach this component while it lives.
    _camSensitivity = engine::KeyValueStore::Current().GetFloat(SettingsKeys::CamSensitivity, 1.0f);
}

void CameraMoveOnSwipeController::Update() {
    HandleTouchRotation();
    _look.UpdateFieldOfView(_cam.get(), zoomSpeed, minFOV, maxFOV);
}

void CameraMoveOnSwipeController::OnDisable() {
    // An inactive rig never sees its fingers lift; a finger kept as owner would lock the look
    // when the rig comes back.
    _look.Reset();
}

void CameraMoveOnSwipeController::HandleTouchRotation() {
    if (engine::Input::touchCount() == 0) return;
    // Without a controller the look is not held back.
    if (_controller && !_controller->gameStarted) {
        _look.Reset();
        return;
    }
    const float lower = invertedRotation ? maxXAngle : minXAngle;
    const float upper = invertedRotation ? minXAngle : maxXAngle;
    if (_look.HandleTouchRotation(touchZone.get(), _camSensitivity, lower, upper, _currentRotationX, _currentRotationY))
        transform()->SetLocalRotation(engine::Quaternion::Euler(_currentRotationX, _currentRotationY, 0));
}

// The border is tested before the step, so a step of 2 is still taken from 9.5 with a border of
// 10. moveSpeed is a distance per call, not per second.
void CameraMoveOnSwipeController::MoveBack() {
    if (transform()->localPosition().z > backBorder) return;
    transform()->SetPosition(transform()->position() + engine::Vector3(0, 0, moveSpeed));
}

void CameraMoveOnSwipeController::MoveFront() {
    if (transform()->localPosition().z < frontBorder) return;
    transform()->SetPosition(transform()->position() - engine::Vector3(0, 0, moveSpeed));
}
