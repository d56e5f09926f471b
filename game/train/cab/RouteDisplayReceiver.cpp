/*
 * Copies the stored text into the TextMesh on the same object; without one it does nothing.
 */
#include "game/train/cab/RouteDisplayReceiver.h"

#include "engine/storage/KeyValueStore.h"

void RouteDisplayReceiver::Start() {
    _boardText = engine::Ref<engine::TextMesh>(GetComponent<engine::TextMesh>());
    if (auto* board = _boardText.get()) board->text = engine::KeyValueStore::Current().GetString(tag, "");
}
