#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UIPhotoMode {

// The photo-mode button: flips the run-wide flag that hides the interface for screenshots.
class PhotoModeManager : public engine::Component {
public:
    engine::Ref<engine::Button> toggleButton;
    std::string normalStateSprite;
    std::string photoModeActiveSprite;

    // The flag and its event live for the whole run (one copy per runtime).
    static bool IsPhotoModeActive();
    static engine::Event<bool>& OnPhotoModeToggled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TogglePhotoMode();

private:
    void ShowSprite();
    engine::Ref<engine::Image> _buttonImage;
    engine::Event<>::Id _clickId = 0;
};

}  // namespace UIPhotoMode
