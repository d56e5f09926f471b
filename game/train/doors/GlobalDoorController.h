#pragma once
#include "engine/core/Component.h"

// The train-wide open flag of the door button; the sliding-leaf doors follow it.
class GlobalDoorController : public engine::Component {
public:
    bool isOpen = false;

    void ChangeDoorsOpened() { isOpen = !isOpen; }
};
