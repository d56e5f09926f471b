#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace SubwayMode {

// The stretches of a location that are tunnel, as world z bounds.
class SubwayTunnelPositionsData : public engine::Component {
public:
    struct TunnelSegment {
        float startZ = 0;
        float endZ = 0;
    };
    std::vector<TunnelSegment> segments;

    // Strictly between the bounds of any stretch: a point on a bound is outside.
    bool IsTransformInTunnel(const engine::Transform* transform) const;
};

}  // namespace SubwayMode
