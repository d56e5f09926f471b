#include "game/interface/small/TipChecker.h"

#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"

void TipChecker::Start() {
    auto& store = engine::KeyValueStore::Current();
    if (auto* tip = theTip.get()) tip->SetActive(store.GetInt(SettingsKeys::Beginner, 0) == 0);
    // The last tip is still shown this once; from the next start of any tip all stay hidden.
    if (end) store.SetInt(SettingsKeys::Beginner, 1);
}
