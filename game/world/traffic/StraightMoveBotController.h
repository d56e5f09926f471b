#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A vehicle or boat running along a straight line through the scenery; it stays within a band
// of world z around the treadmill's chunk by jumping back one band width when it leaves it.
class StraightMoveBotController : public engine::Component {
public:
    // Set in the scene: movement along the object's own z per physics step.
    float speed = 0;

    // The band the mover is kept in: world z from -kBandHalfWidth up to, not including, kBandHalfWidth.
    static constexpr float kBandHalfWidth = 3000.0f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> _train;
};
