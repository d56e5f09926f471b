/*
 * Finds the label on waking, then fills it with the text stored under tag.
 */
#include "game/interface/small/LogTextLoader.h"

#include "engine/storage/KeyValueStore.h"

void LogTextLoader::Awake() { _title = GetComponent<engine::TextLabel>(); }

void LogTextLoader::Start() {
    if (auto* label = _title.get()) label->SetText(engine::KeyValueStore::Current().GetString(tag, ""));
}
