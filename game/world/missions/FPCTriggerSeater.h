#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/missions/FPC.h"

// Sits the walker down inside seat volumes: the camera drops by one unit and the walk slows
// to half, and both come back when the walker leaves the seat.
class FPCTriggerSeater : public engine::Component {
public:
    std::string tag = "seat";
    engine::Ref<FPC> fpc;
    bool seated = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void MoveCamera(float dy);
};
