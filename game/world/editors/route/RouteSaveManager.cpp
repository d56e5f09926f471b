#include "game/world/editors/route/RouteSaveManager.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/world/editors/RedactorRouteData.h"
#include "game/world/editors/RouteSerializer.h"
#include "game/world/editors/route/RouteRedactor.h"

void RouteSaveManager::OpenSaveWindow() {
    if (saveLoadCanvas) saveLoadCanvas->SetActive(true);
}

void RouteSaveManager::CloseSaveWindow() {
    if (saveLoadCanvas) saveLoadCanvas->SetActive(false);
}

void RouteSaveManager::SaveCreatedRoute(const std::string& slotName, const RedactorRouteData* route) {
    if (!route) return;
    auto& store = engine::KeyValueStore::Current();
    store.SetString(slotName, RouteSerializer::Serialize(*route));
    // Slots are written out at once: a player who saves a route expects it after a crash.
    store.Save();
}

void RouteSaveManager::LoadAndApplyRoute(const std::string& slotName) {
    const std::string record = engine::KeyValueStore::Current().GetString(slotName, "");
    if (record.empty()) {
        engine::Log::Warning("[RouteSaveManager] Слот '" + slotName + "' пуст.");
        return;
    }
    // A record the reader rejects has already been logged; the editor keeps what it holds.
    const auto route = RouteSerializer::Deserialize(record);
    if (!route) return;
    if (routeRedactor) routeRedactor->ConfigureLoadedRoute(&*route);
    CloseSaveWindow();
}

void RouteSaveManager::DeleteRoute(const std::string& slotName) {
    auto& store = engine::KeyValueStore::Current();
    store.DeleteKey(slotName);
    store.Save();
}
