#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextMesh.h"

// Keeps the renderer under a 3D text label switched on while the label has something to show;
// checked four times a second of real time, so it also works while the game is paused.
class LabelMeshFixer : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void FindChildRenderer();

    engine::Renderer* childRenderer() const { return _childRenderer.get(); }

private:
    engine::Ref<engine::TextMesh> _label;
    engine::Ref<engine::Renderer> _childRenderer;
    float _checkInterval = 0.25f;
    float _timeSinceLastCheck = 0;
};
