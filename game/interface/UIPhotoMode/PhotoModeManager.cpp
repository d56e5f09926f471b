/*
 * Holds the photo mode flag and its event in per-runtime state and lets a button flip the flag. A
 * click changes the flag, then the button's picture, then tells the listeners, so a listener that
 * reads the flag sees the new value.
 */
#include "game/interface/UIPhotoMode/PhotoModeManager.h"

#include "engine/core/Runtime.h"

namespace UIPhotoMode {

namespace {
struct PhotoModeState {
    bool active = false;
    engine::Event<bool> toggled;
};
PhotoModeState& State() { return engine::Runtime::Current().Get<PhotoModeState>(); }
}  // namespace

bool PhotoModeManager::IsPhotoModeActive() { return State().active; }
engine::Event<bool>& PhotoModeManager::OnPhotoModeToggled() { return State().toggled; }

void PhotoModeManager::Awake() {
    if (toggleButton) _buttonImage = toggleButton->GetComponent<engine::Image>();
    if (_buttonImage && !normalStateSprite.empty()) ShowSprite();
}

void PhotoModeManager::ShowSprite() {
    if (_buttonImage) _buttonImage->sprite = IsPhotoModeActive() ? photoModeActiveSprite : normalStateSprite;
}

void PhotoModeManager::OnEnable() {
    if (toggleButton) _clickId = toggleButton->onClick.AddListener([this] { TogglePhotoMode(); }, this);
}

void PhotoModeManager::OnDisable() {
    if (toggleButton && _clickId) toggleButton->onClick.RemoveListener(_clickId);
    _clickId = 0;
}

// The flag outlives this component, so it is cleared here; elements enabled later then start
// visible. No event is raised.
void PhotoModeManager::OnDestroy() { State().active = false; }

void PhotoModeManager::TogglePhotoMode() {
    PhotoModeState& s = State();
    s.active = !s.active;
    ShowSprite();
    s.toggled.Invoke(s.active);
}

}  // namespace UIPhotoMode
