#pragma once

namespace engine {
class Light;
}
namespace SO {
class SceneLightData;
}
class GlobalLightsController;

// The lighting steps shared by the free-drive settings applier and the room scene's own.
namespace SceneLighting {

// "shadowsMode": 0 -> the sun casts none; 1..3 -> hard shadows at that resolution step; other
// codes change nothing.
void ApplyShadowsMode(engine::Light* sun, int mode);
// One preset at once: ambient light, the sun's colour, intensity and orientation, the skybox
// and, when lights is set, the world lights.
void ApplyPreset(const SO::SceneLightData& preset, engine::Light* sun, GlobalLightsController* lights);

}  // namespace SceneLighting
