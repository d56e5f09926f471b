#pragma once
#include "engine/core/Component.h"

namespace SubwayMode {

// Applies the stored frame cap and anti-aliasing when the subway scene starts; the subway
// applies no other stored graphics setting.
class SubwayGraphicsReceiver : public engine::Component {
public:
    void Start() override;
};

}  // namespace SubwayMode
