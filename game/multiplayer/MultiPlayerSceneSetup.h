/*
 * Splits the scene's look into a local half, read from this client's own store, and a shared half
 * that arrives as a time and season pair. BroadcastEnvironmentSettings sends the pair, and SetTime
 * receives it and hands it to the two index-based appliers.
 */
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"

namespace engine {
class Light;
}
namespace SO {
class SceneLightDB;
}
class GlobalLightsController;
class TextureMaterialManager;

// The room scene's settings applier: this client's own shadow, anti-aliasing and frame-rate
// settings, and the time-of-day preset and season that the admin chooses for everybody.
class MultiPlayerSceneSetup : public engine::NetworkCallbacksComponent {
public:
    engine::Ref<engine::Light> sun;
    SO::SceneLightDB* sceneLightDB = nullptr;
    engine::Ref<GlobalLightsController> lightData;
    engine::Ref<TextureMaterialManager> textureMaterialManager;

    void Awake() override;
    void Start() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void SetTime(int32_t timeIndex, int32_t seasonIndex);
    void BroadcastEnvironmentSettings(int32_t timeId, int32_t seasonId);
    void ApplySceneTimeAndWeatherByIndex(int32_t index);
    void ApplySceneSeasonByIndex(int32_t index);
    void ApplyLocalGraphicsSettings();
    void SetShadowsQuality();
    void SetMsaa();
    void LoadFpsLimit();

    int32_t lastLoadedTimeId() const { return _lastLoadedTimeId; }
    int32_t lastLoadedSeasonId() const { return _lastLoadedSeasonId; }

private:
    int PresetCount() const;
    // Both ids stay -1 until SetTime accepts a pair. They are set together, so testing the time id
    // alone tells whether the room's environment is known.
    int32_t _lastLoadedTimeId = -1;
    int32_t _lastLoadedSeasonId = -1;
};
