/*
 * Reads and writes the one set of quality levels kept by the current runtime. Bad sample counts
 * and non-finite distances leave the old value in place, while other out-of-range numbers are
 * pulled to the nearest limit.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
QualitySettings& State() { return Runtime::Current().Get<QualitySettings>(); }
}  // namespace

int QualitySettings::antiAliasing() { return State()._antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        Log::Warning("Anti-aliasing of " + std::to_string(samples) + " samples is not 0, 2, 4 or 8");
        return;
    }
    State()._antiAliasing = samples;
}

int QualitySettings::vSyncCount() { return State()._vSyncCount; }
// For example, 7 is stored as 4 and -1 as 0, without a warning.
void QualitySettings::SetVSyncCount(int count) { State()._vSyncCount = std::clamp(count, 0, 4); }

float QualitySettings::shadowDistance() { return State()._shadowDistance; }
void QualitySettings::SetShadowDistance(float metres) {
    // Without this, infinity would be stored as a distance.
    if (!std::isfinite(metres)) return;
    State()._shadowDistance = std::max(0.0f, metres);
}

}  // namespace engine
