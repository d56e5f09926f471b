/*
 * Backs the settings buttons: Start reads the stored choices into fields, and each Switch method
 * steps one field, stores it and redraws the captions through UpdateUI. Graphics choices are then
 * passed on through ApplyToScene, while season and audio take effect from here directly. The rest
 * are only stored and shown. Start has to run before a button is pressed, because the Switch
 * methods step the fields and do not read the store again.
 */
#include "game/interface/settings/GraphicsSettings.h"

#include <charconv>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Localization/Localization.h"
#include "game/data/SO/RoutesDB.h"
#include "game/data/SO/SceneLightDB.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/world/scenery/TextureMaterialManager.h"

using engine::KeyValueStore;
using engine::Ref;
using engine::TextLabel;

namespace {

std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }

// The shortest text that reads back as the same float, never with the locale's comma.
std::string ShortestDecimal(float v) {
    // The shortest form of a float fits well within 32 characters. 0.25 gives "0.25" and 1.0 gives
    // "1", without trailing zeros.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

void Show(const Ref<TextLabel>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

// A value outside the caption list keeps the label's current text, looked up once more.
void ShowFromList(const Ref<TextLabel>& label, int value, std::initializer_list<const char*> texts) {
    auto* l = label.get();
    if (!l) return;
    // A stored number can lie outside the list, so it is checked before it is used as an index.
    // The captions are lookup keys, and their order is the meaning of the stored number:
    // reordering a list relabels choices players have already saved.
    if (value >= 0 && value < static_cast<int>(texts.size())) l->SetText(L(texts.begin()[value]));
    else l->SetText(L(l->text()));
}

// +1 per press; past the top back to 0. A value stored below the range climbs one step a press.
int Cycle(int value, int top) { return value + 1 > top ? 0 : value + 1; }
// The same against a list length: at or past the end wraps, so an index stored for a longer
// catalogue comes back into range on the next press.
int CycleIndex(int value, int count) { return value + 1 >= count ? 0 : value + 1; }

}  // namespace

void GraphicsSettings::Start() {
    auto& store = KeyValueStore::Current();
    _timeOfDayMode = store.GetInt(SettingsKeys::Time, 0);
    _seasonIndex = store.GetInt(SettingsKeys::Season, 0);
    _camerasClippingMode = store.GetInt(SettingsKeys::Clipping, 0);
    _shadowsMode = store.GetInt(SettingsKeys::ShadowsMode, 0);
    _fpsLimitMode = store.GetInt(SettingsKeys::FpsLimit, SettingsKeys::FpsLimitAbsent);
    _msaaMode = store.GetInt(SettingsKeys::MsaaMode, 0);
    // Here 1 means on, so a player who never touched the setting has it off.
    _autoTimeSwitchEnabled = store.GetInt(SettingsKeys::AutoTimeSwitch, 0) == 1;
    _routeIndex = store.GetInt(SettingsKeys::SavedRoute, 0);
    // Traffic, traffic lights and audio are stored the other way round, with 0 for on. A missing
    // key reads as 0 and so leaves them on; the matching Switch methods must write the same
    // inverted value.
    _trafficEnabled = store.GetInt(SettingsKeys::TrafficEnabled, 0) == 0;
    _trafficLightsEnabled = store.GetInt(SettingsKeys::TrafficLightsEnabled, 0) == 0;
    _platformsIndex = store.GetInt(SettingsKeys::PlatformsType, 0);
    _camSensitivity = store.GetFloat(SettingsKeys::CamSensitivity, SettingsKeys::CamSensitivityAbsent);
    _audioEnabled = store.GetInt(SettingsKeys::AudioEnabled, 0) == 0;

    // Applied at start as well, so that a stored mute holds without the audio button being
    // pressed.
    engine::AudioListener::SetVolume(_audioEnabled ? 1.0f : 0.0f);
    UpdateUI();
    UpdateSeasonTextures();
}

int GraphicsSettings::PresetCount() const {
    auto* receiver = thisReceiver.get();
    // A count of 0 stands for no receiver or no light list; CycleIndex then falls back to index 0.
    if (!receiver || !receiver->sceneLightDB) return 0;
    return static_cast<int>(receiver->sceneLightDB->SceneLightData.size());
}

void GraphicsSettings::ApplyToScene() {
    // No value is handed over here, so the callers write their choice to the store before they
    // call this.
    if (auto* receiver = thisReceiver.get()) receiver->LoadSettings();
}

void GraphicsSettings::SwitchClippingCameras() {
    // The second argument is the highest mode, not the number of modes: 3 runs 0, 1, 2, 3 and back
    // to 0. It has to stay one less than the number of clipping captions in UpdateUI, or a mode
    // would lack a caption or never be reached.
    _camerasClippingMode = Cycle(_camerasClippingMode, 3);
    KeyValueStore::Current().SetInt(SettingsKeys::Clipping, _camerasClippingMode);
    UpdateUI();
    ApplyToScene();
}

void GraphicsSettings::SwitchShadowsEnabled() {
    _shadowsMode = Cycle(_shadowsMode, 3);
    KeyValueStore::Current().SetInt(SettingsKeys::ShadowsMode, _shadowsMode);
    UpdateUI();
    ApplyToScene();
}

void GraphicsSettings::SwitchFpsLimit() {
    _fpsLimitMode = Cycle(_fpsLimitMode, 3);
    KeyValueStore::Current().SetInt(SettingsKeys::FpsLimit, _fpsLimitMode);
    UpdateUI();
    ApplyToScene();
}

void GraphicsSettings::SwitchMsaaEnabled() {
    // Three modes, 0 to 2, to match the three MSAA captions.
    _msaaMode = Cycle(_msaaMode, 2);
    KeyValueStore::Current().SetInt(SettingsKeys::MsaaMode, _msaaMode);
    UpdateUI();
    ApplyToScene();
}

void GraphicsSettings::SwitchDayOfTime() {
    // The length comes from the light list at the time of the press: with 4 presets, index 3 goes
    // to 0, and so does a stored 9 left from a longer list.
    _timeOfDayMode = CycleIndex(_timeOfDayMode, PresetCount());
    KeyValueStore::Current().SetInt(SettingsKeys::Time, _timeOfDayMode);
    UpdateUI();
    ApplyToScene();
}

void GraphicsSettings::SwitchSeason() {
    _seasonIndex = Cycle(_seasonIndex, 2);
    KeyValueStore::Current().SetInt(SettingsKeys::Season, _seasonIndex);
    UpdateUI();
    // The season changes materials and not the receiver's settings, so the textures are loaded
    // here in place of ApplyToScene.
    UpdateSeasonTextures();
}

void GraphicsSettings::SwitchRoute() {
    // Without a route list the count is 0 and the index goes back to 0. The new route is stored
    // and shown, but nothing in the current scene is changed.
    int count = routesDB ? static_cast<int>(routesDB->Routes.size()) : 0;
    _routeIndex = CycleIndex(_routeIndex, count);
    KeyValueStore::Current().SetInt(SettingsKeys::SavedRoute, _routeIndex);
    UpdateUI();
}

void GraphicsSettings::SwitchPlatformsType() {
    _platformsIndex = Cycle(_platformsIndex, 2);
    KeyValueStore::Current().SetInt(SettingsKeys::PlatformsType, _platformsIndex);
    UpdateUI();
}

void GraphicsSettings::SwitchCamSensitivity() {
    // Steps of 0.25 are exact in a float, so no rounding error builds up: 1.25 goes to 1.5, and
    // the next press gives 1.75, which is over the limit and wraps to 0.25. Zero is skipped, as it
    // would stop the camera from turning.
    _camSensitivity += 0.25f;
    if (_camSensitivity > 1.5f) _camSensitivity = 0.25f;
    KeyValueStore::Current().SetFloat(SettingsKeys::CamSensitivity, _camSensitivity);
    UpdateUI();
}

void GraphicsSettings::SwitchAutoTimeControllingEnabled() {
    _autoTimeSwitchEnabled = !_autoTimeSwitchEnabled;
    KeyValueStore::Current().SetInt(SettingsKeys::AutoTimeSwitch, _autoTimeSwitchEnabled ? 1 : 0);
    UpdateUI();
}

void GraphicsSettings::SwitchAudioEnabled() {
    _audioEnabled = !_audioEnabled;
    // Written inverted, 0 for on, to agree with the test in Start.
    KeyValueStore::Current().SetInt(SettingsKeys::AudioEnabled, _audioEnabled ? 0 : 1);
    engine::AudioListener::SetVolume(_audioEnabled ? 1.0f : 0.0f);
    UpdateUI();
}

void GraphicsSettings::SwitchTrafficEnabled() {
    _trafficEnabled = !_trafficEnabled;
    // Inverted like the audio flag: switching traffic off stores 1.
    KeyValueStore::Current().SetInt(SettingsKeys::TrafficEnabled, _trafficEnabled ? 0 : 1);
    UpdateUI();
}

void GraphicsSettings::SwitchTrafficLightsEnabled() {
    _trafficLightsEnabled = !_trafficLightsEnabled;
    KeyValueStore::Current().SetInt(SettingsKeys::TrafficLightsEnabled, _trafficLightsEnabled ? 0 : 1);
    UpdateUI();
}

// Redraws the whole set of captions from the fields after any change, so a Switch method need not
// know which label is its own. Labels that are not set are skipped, which lets a window show only
// some of the buttons.
void GraphicsSettings::UpdateUI() {
    if (auto* label = changeTimeButtonText.get()) {
        auto* receiver = thisReceiver.get();
        auto* db = receiver ? receiver->sceneLightDB : nullptr;
        // The index may come from a longer list and an entry may be null, so both are checked
        // before the name is read. Only the "Time: " part is looked up; the preset's name is added
        // as it stands. Failing that, the label's present text is used as a key, which still
        // translates a caption placed in the scene.
        if (db && _timeOfDayMode >= 0 && _timeOfDayMode < static_cast<int>(db->SceneLightData.size()) &&
            db->SceneLightData[static_cast<size_t>(_timeOfDayMode)])
            label->SetText(L("Time: ") + db->SceneLightData[static_cast<size_t>(_timeOfDayMode)]->ModeName);
        else
            label->SetText(L(label->text()));
    }
    if (auto* label = routesButtonText.get()) {
        // Route names are proper names: never looked up.
        if (routesDB && _routeIndex >= 0 && _routeIndex < static_cast<int>(routesDB->Routes.size()) &&
            routesDB->Routes[static_cast<size_t>(_routeIndex)])
            label->SetText(routesDB->Routes[static_cast<size_t>(_routeIndex)]->RouteName);
    }
    Show(autoSwitchTimeButtonText, L(_autoTimeSwitchEnabled ? "Auto switch: ON" : "Auto switch: OFF"));
    Show(trafficEnabledButtonText, L(_trafficEnabled ? "Traffic: ON" : "Traffic: OFF"));
    Show(trafficLightsEnabledButtonText, L(_trafficLightsEnabled ? "Traffic lights: ON" : "Traffic lights: OFF"));
    Show(audioButtonText, L(_audioEnabled ? "Audio: ON" : "Audio: OFF"));
    // Only the words are localised; the number keeps its decimal point in any language.
    Show(camSensitivityButtonText, L("Camera sensitivity: ") + ShortestDecimal(_camSensitivity));
    ShowFromList(changeSeasonButtonText, _seasonIndex, {"Season: summer", "Season: autumn", "Season: winter"});
    ShowFromList(shadowsButtonText, _shadowsMode,
                 {"Shadows: OFF", "Shadows: Low quality", "Shadows: Medium quality", "Shadows: High quality"});
    ShowFromList(fpsLimitButtonText, _fpsLimitMode,
                 {"FPS limit: 30", "FPS limit: 45", "FPS limit: 60", "FPS limit: 90"});
    ShowFromList(msaaButtonText, _msaaMode, {"MSAA: OFF", "MSAA: 2X", "MSAA: 4X"});
    ShowFromList(clippingButtonText, _camerasClippingMode,
                 {"Visibility: low", "Visibility: mid", "Visibility: high", "Visibility: ultra"});
    ShowFromList(platformsTypeButtonText, _platformsIndex, {"Platforms: random", "Platforms: low", "Platforms: high"});
}

void GraphicsSettings::UpdateSeasonTextures() {
    auto* seasons = GetComponent<TextureMaterialManager>();
    // The texture manager is looked for on this same object; without one the season is still
    // stored and shown, but no textures change.
    if (!seasons) return;
    // The captions in UpdateUI read 0, 1 and 2 as summer, autumn and winter, so the manager's
    // constants must keep those values. A stored season outside them leaves the current textures
    // in place.
    switch (_seasonIndex) {
    case TextureMaterialManager::DefaultSummer: seasons->LoadSummerTextures(); break;
    case TextureMaterialManager::Autumn: seasons->LoadAutumnTextures(); break;
    case TextureMaterialManager::Winter: seasons->LoadWinterTextures(); break;
    default: break;
    }
}
