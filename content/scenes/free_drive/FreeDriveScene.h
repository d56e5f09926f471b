#pragma once

namespace engine {
class Runtime;
}

namespace content {

constexpr const char* kFreeDriveScene = "FreeDrive";
// How long the station payment message stays up.
constexpr float kMoneyMessageSeconds = 3;

// The free drive: train menu, the train under its controller, the treadmill with the menu
// chunk, driving controls, doors, the driving display, the station stop monitor and the
// end-of-route screen.
void RegisterFreeDriveScene(engine::Runtime& rt);

}  // namespace content
