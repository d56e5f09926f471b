#include "game/interface/loading/EnterSceneAnimator.h"

#include <algorithm>

void EnterSceneAnimator::Start() {
    // The overlay is hidden while the scene is edited; it covers the scene from the first frame.
    if (auto* overlay = img.get()) overlay->gameObject()->SetActive(true);
    StartRoutine(PlayAnim());
}

engine::Routine EnterSceneAnimator::PlayAnim() {
    co_await engine::Seconds(0.3f);
    if (auto* caption = readyText.get()) caption->SetActive(false);
    while (_opacity > 0) {
        co_await engine::NextFixedStep();
        // A speed that is not positive would leave the scene covered for good: clear it at once.
        _opacity = darkningSpeed > 0 ? _opacity - darkningSpeed : 0.0f;
        if (_opacity <= 0) {
            SetOpacity(0);
            engine::Destroy(gameObject());
            co_return;
        }
        SetOpacity(_opacity);
    }
}

void EnterSceneAnimator::SetOpacity(float alpha) {
    if (auto* overlay = img.get()) overlay->color.a = std::max(0.0f, alpha);
}
