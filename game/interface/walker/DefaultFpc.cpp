#include "game/interface/walker/DefaultFpc.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/walker/JoystickWalk.h"

using engine::Vector3;

void DefaultFpc::Start() {
    _level = defaultLevel;
    _cam = engine::Ref<engine::Camera>(camera ? camera->GetComponent<engine::Camera>() : nullptr);
    _camSensitivity = engine::KeyValueStore::Current().GetFloat(SettingsKeys::CamSensitivity, 1.0f);
}

void DefaultFpc::Update() {
    HandleTouchRotation();
    _look.UpdateFieldOfView(_cam.get(), zoomSpeed, minFOV, maxFOV);
    Move();
    ClampPosition();
}

void DefaultFpc::OnDisable() {
    // Only the fingers are forgotten (they cannot be seen lifting while the walker is put
    // away); its place, level and train state stay for its next turn.
    _look.Reset();
}

void DefaultFpc::HandleTouchRotation() {
    // Unlike the rigs, the walker looks around in the menu too: it exists only once a drive runs.
    if (!_look.HandleTouchRotation(touchZone.get(), _camSensitivity, minXAngle, maxXAngle, _currentRotationX,
                                   _currentRotationY))
        return;
    // Yaw turns the body, so walking follows the view; pitch only tilts the camera.
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, _currentRotationY, 0));
    if (camera) camera->SetLocalRotation(engine::Quaternion::Euler(_currentRotationX, 0, 0));
}

void DefaultFpc::Move() { WalkByJoystick(*transform(), j.get(), speed); }

void DefaultFpc::ClampPosition() {
    Vector3 p = transform()->position();
    if (p.x > frontBorder) transform()->SetPosition({frontBorder, _level, p.z});
    else if (p.x < backBorder) transform()->SetPosition({backBorder, _level, p.z});
}

void DefaultFpc::Up() {
    _level += 0.5f;
    ResetYPosition();
}

void DefaultFpc::Down() {
    _level -= 0.5f;
    ResetYPosition();
}

void DefaultFpc::ResetYPosition() {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, _level, p.z});
}

bool DefaultFpc::IsTrainVolume(const engine::Collider& other) {
    return other.gameObject()->name().find("TRAIN") != std::string::npos;
}

void DefaultFpc::OnTriggerEnter(engine::Collider& other) {
    if (IsTrainVolume(other)) {
        // The shown inside-train interface marks that the speed is already cut; without one in
        // the scene the flag stands in for it, so a second volume cannot cut it twice.
        const bool shown = insideTrainCanvas ? insideTrainCanvas->activeSelf() : inTrain;
        if (!shown) speed /= 3;
        transform()->SetParent(other.transform()->parent(), true);
        if (insideTrainCanvas) insideTrainCanvas->SetActive(true);
        inTrain = true;
        return;
    }
    if (other.CompareTag("platform")) {
        onPlatform = true;
        if (!inTrain) {
            _level = platformLevel;
            ResetYPosition();
        }
    }
}

void DefaultFpc::OnTriggerExit(engine::Collider& other) {
    if (IsTrainVolume(other)) {
        transform()->SetParent(nullptr, true);
        if (insideTrainCanvas) insideTrainCanvas->SetActive(false);
        _level = onPlatform ? platformLevel : defaultLevel;
        ResetYPosition();
        inTrain = false;
        speed *= 3;
        return;
    }
    if (other.CompareTag("platform")) {
        onPlatform = false;
        if (!inTrain) {
            _level = defaultLevel;
            ResetYPosition();
        }
    }
}
