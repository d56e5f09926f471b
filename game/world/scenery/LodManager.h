#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/interface/cameras/DefaultCamerasManager.h"

// Swaps a heavy model for its simple one by the distance to the viewer. With the free-drive
// camera set the train-following views always show the simple model and the free views judge
// by the set's distance; elsewhere the first active camera within 100 units shows the detail.
class LodManager : public engine::Component, public DefaultCamerasManager::ICameraMonitorListener {
public:
    static constexpr float kDistanceWithoutCameraSet = 100.0f;

    engine::Ref<engine::GameObject> Normal;
    engine::Ref<engine::GameObject> Lod;  // may be absent

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCabinCameraChanged(bool inCabin) override;

    bool isCameraFar() const { return _isCameraFar; }

private:
    void ApplyFar(bool far);
    void UpdateWithoutCameraSet();

    engine::Ref<DefaultCamerasManager> _manager;
    bool _inCabin = false;
    bool _isCameraFar = false;
    engine::Ref<engine::Camera> _activeCamera;
};
