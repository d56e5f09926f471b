/*
 * Keeps a canvas group's alpha in step with the photo mode flag by listening while enabled; Awake
 * has to find the group first, and without one nothing changes.
 */
#include "game/interface/UIPhotoMode/PhotoModeElementReceiver.h"

#include "game/interface/UIPhotoMode/PhotoModeManager.h"

namespace UIPhotoMode {

void PhotoModeElementReceiver::Awake() { _canvasGroup = GetComponent<engine::CanvasGroup>(); }

void PhotoModeElementReceiver::OnEnable() {
    _subscription = PhotoModeManager::OnPhotoModeToggled().AddListener(
        [this](bool on) { ApplyPhotoModeState(on); }, this);
    // Catches up with a toggle that happened while this was disabled.
    ApplyPhotoModeState(PhotoModeManager::IsPhotoModeActive());
}

void PhotoModeElementReceiver::OnDisable() {
    if (_subscription) PhotoModeManager::OnPhotoModeToggled().RemoveListener(_subscription);
    _subscription = 0;
}

void PhotoModeElementReceiver::ApplyPhotoModeState(bool isPhotoModeActive) {
    if (_canvasGroup) _canvasGroup->alpha = isPhotoModeActive ? 0.0f : 1.0f;
}

}  // namespace UIPhotoMode
