/*
 * Fills two input fields from stored texts when it starts and connects each save button to its own
 * handler. Both handlers go through Save, which writes the field's text under the given key and
 * then shows a shared indicator.
 */
#include "game/interface/settings/RouteDisplaySetter.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/interface/settings/SettingsKeys.h"

using engine::KeyValueStore;

void RouteDisplaySetter::Start() {
    auto& store = KeyValueStore::Current();
    if (auto* f = elRouteDisplay.get()) f->SetText(store.GetString(SettingsKeys::ElRouteDisplay));
    if (auto* f = trainRouteDisplay.get()) f->SetText(store.GetString(SettingsKeys::TrainRouteDisplay));
    if (auto* b = saveEl.get()) b->onClick.AddListener([this] { SaveEl(); }, this);
    if (auto* b = saveTrain.get()) b->onClick.AddListener([this] { SaveTrain(); }, this);
}

void RouteDisplaySetter::SaveEl() { Save(elRouteDisplay, SettingsKeys::ElRouteDisplay); }
void RouteDisplaySetter::SaveTrain() { Save(trainRouteDisplay, SettingsKeys::TrainRouteDisplay); }

void RouteDisplaySetter::Save(const engine::Ref<engine::InputField>& field, const char* key) {
    auto* f = field.get();
    // Without a field nothing is stored, and the indicator does not claim otherwise.
    if (!f) return;
    KeyValueStore::Current().SetString(key, f->text());
    // Nothing in this class hides the indicator again.
    if (auto* indicator = savedIndicator.get()) indicator->SetActive(true);
}
