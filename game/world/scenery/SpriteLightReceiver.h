#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GlobalLightsController;

// The glow sprites of a lamp (its child "sprites"), shown while the world-lights flag is set.
// They are touched only when the flag changes.
class SpriteLightReceiver : public engine::Component {
public:
    static constexpr const char* kSpritesChildName = "sprites";

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::GameObject> _thisLight;
    engine::Ref<GlobalLightsController> _data;
    bool _lighted = true;
};
