#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextMesh.h"
#include "game/multiplayer/RoomLinks.h"

class DefaultTrainController;

// The cab's 3D speed readout, refreshed once per second of game time from the free-drive
// controller or, in a room, from the shared train's receiver.
class SpeedTextDisplay : public engine::Component {
public:
    void Start() override;

    // Speed in world units per physics step to the shown text, e.g. "45 km/h".
    static std::string FormatSpeed(float speed);

private:
    engine::Routine UpdateSpeedText();

    engine::Ref<RoomLinks::IRoomTrainSpeed> _mptr;
    engine::Ref<DefaultTrainController> _dtc;
    bool _isMultiplayer = false;
    engine::Ref<engine::TextMesh> _textMesh;
};
