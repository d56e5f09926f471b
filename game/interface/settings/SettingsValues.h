#pragma once
#include <optional>

// What the stored setting codes mean to the engine. Codes outside a list give nothing, and the
// caller leaves the engine's value as it was.
namespace SettingsValues {

// "fpsLimit": 0 -> 30, 1 -> 45, 2 -> 60, 3 -> 90 frames per second.
std::optional<int> FrameRateForMode(int mode);
// "clipping": 0 -> 250, 1 -> 500, 2 -> 1000, 3 -> 1500 world units.
std::optional<float> FarClipForMode(int mode);
// "msaaMode": 0 -> off, 1 -> two samples, 2 -> four samples.
std::optional<int> MsaaSamplesForMode(int mode);

// Turns the sound on or off as stored ("audioEnabled" 0 is on).
void ApplyStoredSound();
// Applies the stored frame cap to the application; other codes change nothing.
void ApplyStoredFpsLimit();
// Applies the stored anti-aliasing; other codes change nothing.
void ApplyStoredMsaa();

}  // namespace SettingsValues
