#pragma once
#include "engine/core/Component.h"

// Leaves the room service when the room scene goes away (its disabling includes its
// destruction with the scene).
class MultiPlayerDisconnecter : public engine::Component {
public:
    void OnDisable() override;
};
