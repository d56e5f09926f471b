/*
 * Reads the stored value under tag once, at Start, so a later change of ownership does not reach
 * the button.
 */
#include "game/economy/shop/InteractableButtonChecker.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"

void InteractableButtonChecker::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->SetInteractable(engine::KeyValueStore::Current().GetInt(tag, 0) == 1);
}
