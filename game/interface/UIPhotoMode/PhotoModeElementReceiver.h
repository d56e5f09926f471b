#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace UIPhotoMode {

// On each hideable interface element: transparent while photo mode is on (it still takes touches).
class PhotoModeElementReceiver : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyPhotoModeState(bool isPhotoModeActive);

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Event<bool>::Id _subscription = 0;
};

}  // namespace UIPhotoMode
