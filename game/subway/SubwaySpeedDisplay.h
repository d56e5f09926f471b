#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextMesh.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"

namespace SubwayMode {

// The cab's 3D speed readout, refreshed once a second.
class SubwaySpeedDisplay : public engine::Component {
public:
    engine::Ref<RailroadEngine::Scripts::CarriagePathController> carriageToDisplay;

    void Start() override;

private:
    engine::Routine Refresh();

    engine::Ref<engine::TextMesh> _textMesh;
};

}  // namespace SubwayMode
