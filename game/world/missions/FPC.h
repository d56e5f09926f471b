#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/interface/CustomDynamicJoystick.h"

namespace engine { struct Touch; }

// An older touch walker on a rigid body: the joystick walks it in its own axes while gravity
// keeps acting, and fingers dragged elsewhere on the screen turn the body (yaw) and the
// camera (pitch).
class FPC : public engine::Component {
public:
    float speed = 5;
    engine::Ref<CustomJoystick::CustomDynamicJoystick> j;
    engine::Ref<engine::GameObject> camera;
    float speedrot = 0.2f;
    float rotx = 0;
    float roty = 0;

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void Update() override;

private:
    bool OnJoystick(const engine::Touch& touch) const;
};
