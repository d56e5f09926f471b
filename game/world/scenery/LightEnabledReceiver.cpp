#include "game/world/scenery/LightEnabledReceiver.h"

#include "engine/core/Runtime.h"
#include "game/world/scenery/GlobalLightsController.h"

void LightEnabledReceiver::Start() {
    _thisLight = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    _data = engine::Ref<GlobalLightsController>(engine::FindObjectOfType<GlobalLightsController>());
}

void LightEnabledReceiver::Update() {
    // Written every frame, not on change: the flag's writers do not announce themselves.
    auto* light = _thisLight.get();
    auto* data = _data.get();
    if (light && data) light->SetEnabled(data->lightOn);
}
