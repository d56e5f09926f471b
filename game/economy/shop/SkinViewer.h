#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/interface/PreviewDrag.h"

// The shop's 3D preview of one skin, turned by dragging, coasting after release.
class SkinViewer : public engine::Component {
public:
    // The avatar model whose children are its skin models, one per skin id.
    engine::Ref<engine::Transform> mpm;
    engine::Ref<engine::Canvas> mainShop;
    engine::Ref<engine::GameObject> skinViewerObj;
    engine::Ref<engine::Transform> demoPlayerTransform;
    float rotationSensitivity = 0.5f;
    float smoothingSpeed = 15;
    float inertiaFriction = 5;

    void Start() override;
    void Update() override;

    void OnSkinPressed(int skinId);
    void CloseSkinViewer();
    void HandleInput();

    float targetRotY() const { return _drag.target; }
    float currentRotY() const { return _drag.current; }
    float velocity() const { return _drag.velocity; }

private:
    std::vector<engine::Ref<engine::GameObject>> _skins;
    PreviewDrag _drag;
};
