#include "game/train/cab/SpeedTextDisplay.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/TrainSpeedModel.h"

namespace {
// Speed per physics step to km/h; forward speeds are negative, so the factor is too. The cab
// readouts share this fixed factor whatever the catalogue's scale.
constexpr float kCabDisplayFactor = -30.0f;
}  // namespace

std::string SpeedTextDisplay::FormatSpeed(float speed) {
    return std::to_string(TrainSpeedModel::DisplaySpeed(speed, kCabDisplayFactor)) + " km/h";
}

void SpeedTextDisplay::Start() {
    _textMesh = engine::Ref<engine::TextMesh>(GetComponent<engine::TextMesh>());
    _dtc = engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
    if (!_dtc) {
        _mptr = engine::Ref<RoomLinks::IRoomTrainSpeed>(engine::FindObjectOfType<RoomLinks::IRoomTrainSpeed>());
        _isMultiplayer = static_cast<bool>(_mptr);
    }
    if (!_dtc && !_mptr) {
        // A model shown where nothing drives it (a menu or an editor preview) has no speed to show.
        engine::Destroy(this);
        return;
    }
    StartRoutine(UpdateSpeedText());
}

engine::Routine SpeedTextDisplay::UpdateSpeedText() {
    co_await engine::Seconds(1.0f);
    for (;;) {
        // A source gone with its scene leaves the last reading up.
        float speed = 0;
        bool known = false;
        if (_isMultiplayer) {
            if (auto* receiver = _mptr.get()) {
                speed = receiver->GetTrainSpeed();
                known = true;
            }
        } else if (auto* controller = _dtc.get()) {
            speed = controller->speed;
            known = true;
        }
        if (known)
            if (auto* label = _textMesh.get()) label->text = FormatSpeed(speed);
        co_await engine::Seconds(1.0f);
    }
}
