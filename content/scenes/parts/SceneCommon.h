#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Names of what every scene carries, for tests that look them up.
namespace scene_common {
inline constexpr const char* StoredSettings = "StoredSettings";
inline constexpr const char* FadeCanvas = "EnterFadeCanvas";
}  // namespace scene_common

// Makes every scene of rt carry the stored game-wide settings and the entry fade, whatever its
// own builder places.
void RegisterSceneCommon(engine::Runtime& rt);

}  // namespace content
