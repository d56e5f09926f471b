#pragma once
#include "engine/core/Vector2.h"

// A horizontal drag that turns or slides a 3D preview: the pointer (the first touch, else the
// first mouse button) moves a target, a release lets it coast with decaying speed, and the
// shown value follows the target smoothly.
class PreviewDrag {
public:
    struct Tuning {
        float sensitivity = 0.5f;  // target units per pixel
        float smoothingSpeed = 15;
        float inertiaFriction = 5;
    };

    // One frame: reads the input, coasts and smooths. A frame time of 0 or below (a paused or
    // stalled frame) changes nothing, since the drag speed divides by it.
    void Update(float dt, const Tuning& tuning);
    // Back to rest at 0, as when a preview opens.
    void Reset();

    float target = 0;
    float current = 0;
    float velocity = 0;
    bool dragging = false;
    engine::Vector2 lastInputPos;

    // The target is held inside this range after coasting; minTarget > maxTarget means none.
    float minTarget = 1;
    float maxTarget = 0;

private:
    void Press(engine::Vector2 position);
    void DragTo(engine::Vector2 position, float dt, const Tuning& tuning);
};
