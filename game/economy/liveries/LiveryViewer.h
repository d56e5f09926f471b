#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/interface/PreviewDrag.h"

// The shop's 3D livery preview: a spawned locomotive wearing the previewed livery and a camera
// the player drags along it.
class LiveryViewer : public engine::Component {
public:
    engine::Ref<engine::Canvas> shopCanvas;
    engine::Ref<engine::GameObject> liveryLoader;
    engine::Ref<engine::Transform> locomotiveLoader;
    engine::Ref<engine::Transform> cameraTransform;
    float swipeSensitivity = 0.5f;
    float smoothingSpeed = 15;
    float inertiaFriction = 5;
    float minVirtualPos = -800;
    float maxVirtualPos = 200;
    int viewIndex = 0;  // the livery number shown; 0 is the family's own paint

    void Awake() override;
    void Update() override;

    void PrepareLocomotive(const engine::Template* locomotive);
    void LoadLivery(int index);
    void CloseViewer();

    engine::GameObject* loadedLocomotive() const { return _loadedLocomotive.get(); }
    float targetVirtualPos() const { return _drag.target; }
    float currentVirtualPos() const { return _drag.current; }
    float velocity() const { return _drag.velocity; }

private:
    // Sets the camera's rig where the whole locomotive is seen from three quarters front.
    void FrameLocomotive(engine::GameObject* loco);
    void PlaceCamera();

    const engine::Template* _selectedLocomotive = nullptr;
    engine::Ref<engine::GameObject> _loadedLocomotive;
    PreviewDrag _drag;
};
