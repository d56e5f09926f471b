/*
 * Runs an endless routine that writes the carriage's speed, as a whole number, into its own
 * object's text mesh.
 */
#include "game/subway/SubwaySpeedDisplay.h"

#include <string>

#include "engine/core/Mathf.h"

namespace SubwayMode {

void SubwaySpeedDisplay::Start() {
    _textMesh = GetComponent<engine::TextMesh>();
    StartRoutine(Refresh());
}

engine::Routine SubwaySpeedDisplay::Refresh() {
    while (true) {
        co_await engine::Seconds(1);
        engine::TextMesh* label = _textMesh.get();
        const auto* carriage = carriageToDisplay.get();
        // If either reference is empty, the old text stays until a later tick.
        if (label && carriage) label->text = std::to_string(engine::Mathf::RoundToInt(carriage->speed));
    }
}

}  // namespace SubwayMode
