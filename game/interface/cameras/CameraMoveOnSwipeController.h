#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/cameras/TouchLook.h"

class DefaultTrainController;

// Touch look, zoom and two step buttons for a camera rig that rides with the train. The look
// waits for the drive to start, so nothing turns while the train menu is up.
class CameraMoveOnSwipeController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> touchZone;
    float moveSpeed = 0;
    float frontBorder = 0;
    float backBorder = 0;
    float minXAngle = 0;
    float maxXAngle = 0;
    bool invertedRotation = false;
    float zoomSpeed = 15;
    float minFOV = 15;
    float maxFOV = 100;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Button-bound steps along the train (front is towards negative z).
    void MoveBack();
    void MoveFront();

    float currentRotationX() const { return _currentRotationX; }
    float currentRotationY() const { return _currentRotationY; }
    const TouchLook& look() const { return _look; }

private:
    void HandleTouchRotation();

    engine::Ref<DefaultTrainController> _controller;
    float _currentRotationX = 0;
    float _currentRotationY = 0;
    float _camSensitivity = 1;
    engine::Ref<engine::Camera> _cam;
    TouchLook _look;
};
