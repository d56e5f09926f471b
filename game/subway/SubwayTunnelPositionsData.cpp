/*
 * Stops at the first stretch holding the transform's world z; a null transform or empty list
 * counts as outside.
 */
#include "game/subway/SubwayTunnelPositionsData.h"

namespace SubwayMode {

bool SubwayTunnelPositionsData::IsTransformInTunnel(const engine::Transform* transform) const {
    if (!transform) return false;
    const float z = transform->position().z;
    for (const TunnelSegment& s : segments)
        if (z > s.startZ && z < s.endZ) return true;
    return false;
}

}  // namespace SubwayMode
