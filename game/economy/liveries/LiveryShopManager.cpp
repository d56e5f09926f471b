/*
 * Toggles one livery number in the family's stored key and keeps the button captions in step with
 * it.
 */
#include "game/economy/liveries/LiveryShopManager.h"

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"

void LiveryShopManager::Start() { UpdateStatus(); }

void LiveryShopManager::UpdateStatus() {
    bool worn = engine::KeyValueStore::Current().GetInt(liveryTag, 0) == liveryId;
    if (auto* t = buttonText.get()) t->SetText(Localization::Localization::GetLocalizedText(worn ? "Clear" : "Paint"));
}

void LiveryShopManager::OnPaintPresed() {
    auto& store = engine::KeyValueStore::Current();
    // With liveryId 3, a stored 1 becomes 3, and a stored 3 becomes 0, which means no livery.
    // Entries sharing the key can change caption too, so all are refreshed.
    store.SetInt(liveryTag, store.GetInt(liveryTag, 0) == liveryId ? 0 : liveryId);
    UpdateAllManagers();
    if (auto* s = spraySound.get()) s->Play();
}

void LiveryShopManager::UpdateAllManagers() {
    // Entries on a hidden tab follow too, so none shows a stale caption when it is opened.
    for (auto* entry : engine::FindObjectsOfType<LiveryShopManager>(true)) entry->UpdateStatus();
}
