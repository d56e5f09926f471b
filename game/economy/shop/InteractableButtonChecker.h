#pragma once
#include <string>

#include "engine/core/Component.h"

// Makes its button usable only when the item under `tag` is owned.
class InteractableButtonChecker : public engine::Component {
public:
    std::string tag;

    void Start() override;
};
