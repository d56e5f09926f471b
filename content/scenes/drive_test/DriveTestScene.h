#pragma once

namespace engine {
class Runtime;
}

namespace content {

// "drive_test": the first catalogue train under a started controller on open track, with a
// track-end volume 3 km ahead. For trying the driving core without the menu.
void RegisterDriveTestScene(engine::Runtime& rt);

constexpr float kDriveTestEndZ = -3000.0f;

}  // namespace content
