/*
 * Keeps the current runtime's ambient colour, sky and sun. Setting a sky also records whether its
 * lifetime can be watched, and reading it relies on that record.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
RenderSettings& State() { return Runtime::Current().Get<RenderSettings>(); }
}  // namespace

Color RenderSettings::ambientLight() { return State()._ambient; }
void RenderSettings::SetAmbientLight(Color c) { State()._ambient = c; }

Material* RenderSettings::skybox() {
    auto& s = State();
    // An unwatched material has an expired watch too, so the flag is what tells it from one that
    // was destroyed.
    if (s._skyboxWatched && s._skyboxWatch.expired()) return nullptr;
    return s._skybox;
}

void RenderSettings::SetSkybox(Material* m) {
    auto& s = State();
    s._skybox = m;
    // weak_from_this gives an empty pointer when no shared_ptr owns the material, which leaves the
    // flag below false.
    s._skyboxWatch = m ? m->weak_from_this() : std::weak_ptr<Material>();
    s._skyboxWatched = !s._skyboxWatch.expired();
}

Light* RenderSettings::sun() { return State()._sun.get(); }
void RenderSettings::SetSun(Light* light) { State()._sun = Ref<Light>(light); }

}  // namespace engine
