#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/interface/cameras/TouchLook.h"

// The free drive's first-person walker. It has no gravity and no collision response: its
// height is a number (the level) and its sideways range a pair of world x limits. Trigger
// volumes tell it where it is: a volume named with "TRAIN" is the inside of the train (it
// rides along as a child of the train), one tagged "platform" a platform.
class DefaultFpc : public engine::Component {
public:
    engine::Ref<CustomJoystick::CustomDynamicJoystick> j;
    engine::Ref<engine::RectTransform> touchZone;
    engine::Ref<engine::GameObject> insideTrainCanvas;
    engine::Ref<engine::Transform> camera;  // the child that carries the camera and the pitch
    float defaultLevel = 3;
    float platformLevel = 7.5f;
    float frontBorder = 70;
    float backBorder = -81.5f;
    float speed = 36;
    float minXAngle = 0;
    float maxXAngle = 0;
    float zoomSpeed = 15;
    float minFOV = 15;
    float maxFOV = 100;
    bool inTrain = false;
    bool onPlatform = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Button-bound height steps; there is no limit either way.
    void Up();
    void Down();
    void ResetYPosition();

    float level() const { return _level; }
    float currentRotationX() const { return _currentRotationX; }
    float currentRotationY() const { return _currentRotationY; }
    const TouchLook& look() const { return _look; }

private:
    void HandleTouchRotation();
    void Move();
    void ClampPosition();
    static bool IsTrainVolume(const engine::Collider& other);

    float _level = 3;
    float _currentRotationX = 0;
    float _currentRotationY = 0;
    float _camSensitivity = 1;
    engine::Ref<engine::Camera> _cam;
    TouchLook _look;
};
