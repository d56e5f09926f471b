/*
 * Reads the driven distance once at Start and, if it is below minKM, disables the button and shows
 * the progress on its first child's label, at once and again 0.2 seconds later.
 */
#include "game/economy/shop/KmButtonInteractableCheck.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"

void KmButtonInteractableCheck::Start() {
    _targetButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (transform()->childCount() > 0)
        _butText = engine::Ref<engine::TextLabel>(transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>());
    _km = engine::KeyValueStore::Current().GetInt("km", 0);
    StartRoutine(Check());
}

engine::Routine KmButtonInteractableCheck::Check() {
    CheckButtonAndLockIfNeeded();
    // Whatever re-enables the button during the scene's first moments is overridden.
    co_await engine::Seconds(0.2f);
    CheckButtonAndLockIfNeeded();
}

void KmButtonInteractableCheck::CheckButtonAndLockIfNeeded() {
    // This check only locks and never enables. With minKM 500, a distance of 120 gives "120 / 500
    // km", while 500 returns here.
    if (_km >= minKM) return;
    if (auto* b = _targetButton.get()) b->SetInteractable(false);
    if (auto* t = _butText.get()) t->SetText(std::to_string(_km) + " / " + std::to_string(minKM) + " km");
}
