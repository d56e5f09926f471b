#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace RailroadEngine::Scripts {

class RailwayPath;

// One point of a rail path; it joins the nearest path above it when it starts.
class WayPoint : public engine::Component {
public:
    engine::Ref<RailwayPath> parentPath;
    int indexInPath = 0;

    void Start() override;
    void OnDestroy() override;

    void FindParentAndRegister();
};

}  // namespace RailroadEngine::Scripts
