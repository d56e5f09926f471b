/*
 * Keeps a far flag and shows one of two models by it. With a camera manager, Init gives the first
 * cabin state, OnCabinCameraChanged updates it and Update measures only outside the cabin. Without
 * one, the distance to a remembered camera decides.
 */
#include "game/world/scenery/LodManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

void LodManager::Start() {
    _manager = engine::Ref<DefaultCamerasManager>(engine::FindObjectOfType<DefaultCamerasManager>());
    if (auto* manager = _manager.get()) {
        _inCabin = manager->Init(this);
        if (!_inCabin) {
            _isCameraFar = manager->FarThanLodDist(transform());
            ApplyFar(_isCameraFar);
        }
        return;
    }
    UpdateWithoutCameraSet();
}

void LodManager::Update() {
    if (!_manager) {
        UpdateWithoutCameraSet();
        return;
    }
    if (_inCabin) return;
    bool far = _manager->FarThanLodDist(transform());
    if (far == _isCameraFar) return;
    _isCameraFar = far;
    ApplyFar(far);
}

void LodManager::OnDestroy() {
    // Init was handed this object's raw pointer, so it is withdrawn before the object goes.
    if (auto* manager = _manager.get()) manager->RemoveListener(this);
}

void LodManager::OnCabinCameraChanged(bool inCabin) {
    if (!_manager) return;
    if (inCabin) {
        if (Normal) Normal->SetActive(false);
        if (Lod) Lod->SetActive(true);
    } else {
        // The flag was not kept up in the cabin and may still say near while the simple model
        // shows, so it is measured and applied without comparing.
        _isCameraFar = _manager->FarThanLodDist(transform());
        ApplyFar(_isCameraFar);
    }
    _inCabin = inCabin;
}

void LodManager::ApplyFar(bool far) {
    if (Normal) Normal->SetActive(!far);
    if (Lod) Lod->SetActive(far);
}

void LodManager::UpdateWithoutCameraSet() {
    auto* active = _activeCamera.get();
    // A lost or disabled camera is replaced by the first one listed, and the result is applied at
    // once because the old flag belonged to another viewer. With no camera at all the models stay
    // as they are.
    if (!active || !active->isActiveAndEnabled()) {
        auto cameras = engine::Camera::allCameras();
        if (cameras.empty()) return;
        _activeCamera = engine::Ref<engine::Camera>(cameras.front());
        _isCameraFar = engine::Vector3::Distance(transform()->position(), cameras.front()->transform()->position()) >
                       kDistanceWithoutCameraSet;
        ApplyFar(_isCameraFar);
    }
    bool far = engine::Vector3::Distance(transform()->position(), _activeCamera->transform()->position()) >
               kDistanceWithoutCameraSet;
    if (far == _isCameraFar) return;
    _isCameraFar = far;
    ApplyFar(far);
}
