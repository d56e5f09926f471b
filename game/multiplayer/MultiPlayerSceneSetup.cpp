/*
 * Start applies this client's own graphics settings; the master then also sends a time and season
 * pair to the whole room. SetTime is the single entry for that pair on each client: it checks the
 * range, skips repeats, remembers the pair and applies both halves. A new master sends the
 * remembered pair again, so the room keeps its look when the admin changes.
 */
#include "game/multiplayer/MultiPlayerSceneSetup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SO/SceneLightDB.h"
#include "game/interface/settings/SceneLighting.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/settings/SettingsValues.h"
#include "game/multiplayer/RoomMessages.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "game/world/scenery/TextureMaterialManager.h"

using engine::KeyValueStore;
using engine::RoomArgType;

namespace {
// Must match the cases in ApplySceneSeasonByIndex: SetTime drops a season at or above this count
// before the switch sees it.
constexpr int32_t kSeasonCount = 3;
}

int MultiPlayerSceneSetup::PresetCount() const {
    return sceneLightDB ? static_cast<int>(sceneLightDB->SceneLightData.size()) : 0;
}

void MultiPlayerSceneSetup::Awake() {
    RegisterHandler("SetTime", {RoomArgType::Int, RoomArgType::Int},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        if (info.sender.isMaster) SetTime(RoomMessages::Int(a, 0), RoomMessages::Int(a, 1));
                    });
}

void MultiPlayerSceneSetup::Start() {
    ApplyLocalGraphicsSettings();
    // An id of -1 means no pair has been accepted yet; if one has, the master's stored settings
    // must not replace what the room already shows.
    if (engine::RoomClient::Of(gameObject()->runtime()).isMasterClient() && _lastLoadedTimeId == -1) {
        auto& store = KeyValueStore::Current();
        // The admin's own stored values may be out of range (an older build, a hand-edited
        // file); everybody else would drop them, so they are brought into range first.
        const int32_t t = std::clamp(store.GetInt(SettingsKeys::Time, 0), 0, std::max(0, PresetCount() - 1));
        // A stored season of 7 becomes 2 and -1 becomes 0. The time's upper bound is held at 0 or
        // more because std::clamp needs its low bound not above its high one, and with no presets
        // the bound would be -1.
        const int32_t s = std::clamp(store.GetInt(SettingsKeys::Season, 0), 0, kSeasonCount - 1);
        BroadcastEnvironmentSettings(t, s);
    }
}

void MultiPlayerSceneSetup::OnMasterClientSwitched(engine::RoomPlayer) {
    if (engine::RoomClient::Of(gameObject()->runtime()).isMasterClient() && _lastLoadedTimeId != -1)
        BroadcastEnvironmentSettings(_lastLoadedTimeId, _lastLoadedSeasonId);
}

void MultiPlayerSceneSetup::BroadcastEnvironmentSettings(int32_t timeId, int32_t seasonId) {
    auto* view = networkView();
    if (!view) return;
    // Only the latest pair should wait for later joiners, so earlier buffered calls are removed
    // before the new one is sent.
    view->RemoveBufferedRpcs();
    view->RPC("SetTime", engine::RoomMessageTarget::AllBuffered, timeId, seasonId);
}

void MultiPlayerSceneSetup::SetTime(int32_t timeIndex, int32_t seasonIndex) {
    if (timeIndex < 0 || timeIndex >= PresetCount() || seasonIndex < 0 || seasonIndex >= kSeasonCount) {
        engine::Log::Warning("SetTime out of range dropped: " + std::to_string(timeIndex) + ", " +
                             std::to_string(seasonIndex));
        return;
    }
    // A new master repeats the current pair to everybody; clients that already show it skip
    // reloading the preset and the textures.
    if (timeIndex == _lastLoadedTimeId && seasonIndex == _lastLoadedSeasonId) return;
    _lastLoadedTimeId = timeIndex;
    _lastLoadedSeasonId = seasonIndex;
    ApplySceneTimeAndWeatherByIndex(timeIndex);
    ApplySceneSeasonByIndex(seasonIndex);
}

void MultiPlayerSceneSetup::ApplySceneTimeAndWeatherByIndex(int32_t index) {
    // PresetCount is 0 without a database, so the range test also protects the dereference after
    // it. A null entry in the list is skipped.
    if (index < 0 || index >= PresetCount() || !sceneLightDB->SceneLightData[index]) return;
    SceneLighting::ApplyPreset(*sceneLightDB->SceneLightData[index], sun.get(), lightData.get());
}

void MultiPlayerSceneSetup::ApplySceneSeasonByIndex(int32_t index) {
    TextureMaterialManager* textures = textureMaterialManager.get();
    if (!textures) return;
    switch (index) {
    case 0: textures->LoadSummerTextures(); break;
    case 1: textures->LoadAutumnTextures(); break;
    case 2: textures->LoadWinterTextures(); break;
    default: break;
    }
}

void MultiPlayerSceneSetup::ApplyLocalGraphicsSettings() {
    SetShadowsQuality();
    SetMsaa();
    LoadFpsLimit();
}

void MultiPlayerSceneSetup::SetShadowsQuality() {
    SceneLighting::ApplyShadowsMode(sun.get(), KeyValueStore::Current().GetInt(SettingsKeys::ShadowsMode, 0));
}

void MultiPlayerSceneSetup::SetMsaa() {
    SettingsValues::ApplyStoredMsaa();
}

void MultiPlayerSceneSetup::LoadFpsLimit() { SettingsValues::ApplyStoredFpsLimit(); }
