#pragma once
#include "engine/core/Component.h"

// Marks one railway car and gives it a gentle sway that depends on the distance it has
// travelled, so every car rocks in its own phase and always returns to its rails.
class CarMoveManager : public engine::Component {
public:
    // Set on each car model.
    float massKg = 45000;
    float moveMultiplyer = 1;

    float MassKg() const { return massKg; }

    void Start() override;
    void FixedUpdate() override;

private:
    float _previousPos = 0;
    float _defaultX = 0;
    float _defaultY = 0;
    float _initialOffset = 0;
    float _drivedPos = 0;

public:
    // Set on each car model; read by the train editor and the locomotive swap.
    bool isLocomotive = false;
    float carriageLength = 0;
};
