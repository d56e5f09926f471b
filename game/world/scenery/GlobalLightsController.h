#pragma once
#include "engine/core/Component.h"

// The scene-wide world-lamps flag. It holds no behaviour: the scene's settings applier writes
// the active lighting preset's lamp choice here, and every lamp and light sprite reads it.
class GlobalLightsController : public engine::Component {
public:
    bool lightOn = false;

    ~GlobalLightsController() override;
};
