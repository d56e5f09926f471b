#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

class GlobalLightsController;

// A world lamp: its light burns exactly while the scene's world-lights flag is set.
class LightEnabledReceiver : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Light> _thisLight;
    engine::Ref<GlobalLightsController> _data;
};
