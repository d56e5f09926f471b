/*
 * Compares the shared flag with the last applied state at each physics step and switches the child
 * object on a difference.
 */
#include "game/world/scenery/SpriteLightReceiver.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/world/scenery/GlobalLightsController.h"

void SpriteLightReceiver::Start() {
    engine::Transform* sprites = transform()->Find(kSpritesChildName);
    _thisLight = engine::Ref<engine::GameObject>(sprites ? sprites->gameObject() : nullptr);
    _data = engine::Ref<GlobalLightsController>(engine::FindObjectOfType<GlobalLightsController>());
}

void SpriteLightReceiver::FixedUpdate() {
    auto* sprites = _thisLight.get();
    auto* data = _data.get();
    if (!sprites || !data) return;
    // _lighted starts true, so a flag that is off at the first step hides the sprites, while one
    // that is on leaves them as the scene set them.
    if (data->lightOn == _lighted) return;
    sprites->SetActive(data->lightOn);
    _lighted = data->lightOn;
}
