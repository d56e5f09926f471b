#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A flyer crossing the scenery along its own z, flapping between two wing poses, and coming
// back in at -border once it reaches border.
class FlyingBotController : public engine::Component {
public:
    // Set in the scene: the two wing poses, speed per physics step and the world-z border.
    engine::Ref<engine::GameObject> frame1;
    engine::Ref<engine::GameObject> frame2;
    float speed = 0;
    float border = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine FlapWings();

    bool _isFrame = false;
};
