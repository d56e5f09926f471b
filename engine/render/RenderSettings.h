#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Light;
class Material;

// The current runtime's scene-wide lighting: ambient colour, sky and sun.
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(Color c);

    // The sky material. A material made by Material::Create or Instantiate is watched, so a sky
    // whose last owner let it go reads as null rather than dangling; any other material (an asset
    // that lives as long as the runtime) is held as given.
    static Material* skybox();
    static void SetSkybox(Material* m);

    static Light* sun();
    static void SetSun(Light* light);

private:
    // One per runtime, in its slot; reached through the static members.
    Color _ambient{0.212f, 0.227f, 0.259f, 1};
    Material* _skybox = nullptr;
    std::weak_ptr<Material> _skyboxWatch;
    bool _skyboxWatched = false;
    Ref<Light> _sun;
};

}  // namespace engine
