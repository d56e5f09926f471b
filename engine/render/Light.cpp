/*
 * Registers lights in a component list and guards the shadow resolution they store, which stays
 * unchanged when a value is refused.
 */
#include "engine/render/Light.h"

#include <string>

#include "engine/core/ComponentList.h"
#include "engine/core/Log.h"

namespace engine {

Light::Light() { ComponentList<Light>::Add(this); }

void Light::SetShadowResolution(LightShadowResolution r) {
    int v = static_cast<int>(r);
    // An enum can hold a cast integer outside its named values, so the range is tested here; -1
    // passes.
    if (v < -1 || v > 3) {
        Log::Warning("Light '" + name() + "': no shadow resolution " + std::to_string(v));
        return;
    }
    _shadowResolution = r;
}

void Light::SetShadowResolutionStep(int step) {
    // Unlike the enum setter, this refuses -1, so a step can't select FromQualitySettings.
    if (step < 0 || step > 3) {
        Log::Warning("Light '" + name() + "': shadow resolution step " + std::to_string(step) + " is not 0 to 3");
        return;
    }
    _shadowResolution = static_cast<LightShadowResolution>(step);
}

}  // namespace engine
