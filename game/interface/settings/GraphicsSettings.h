/*
 * Declares a component that pairs a text label with each setting's press handler and keeps the
 * current choices in private fields. The field defaults agree with what an absent stored key
 * stands for, so a fresh window and an empty store describe the same settings.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace SO {
class RoutesDB;
}
class GraphicsSettingsReceiver;

// The settings window: one cycle button per setting. Every press stores its key at once, so a
// window left by any path has already kept what the player chose.
class GraphicsSettings : public engine::Component {
public:
    engine::Ref<engine::TextLabel> clippingButtonText;
    engine::Ref<engine::TextLabel> shadowsButtonText;
    engine::Ref<engine::TextLabel> fpsLimitButtonText;
    engine::Ref<engine::TextLabel> msaaButtonText;
    engine::Ref<engine::TextLabel> changeTimeButtonText;
    engine::Ref<engine::TextLabel> autoSwitchTimeButtonText;
    engine::Ref<engine::TextLabel> changeSeasonButtonText;
    engine::Ref<engine::TextLabel> routesButtonText;
    engine::Ref<engine::TextLabel> trafficEnabledButtonText;
    engine::Ref<engine::TextLabel> trafficLightsEnabledButtonText;
    engine::Ref<engine::TextLabel> platformsTypeButtonText;
    engine::Ref<engine::TextLabel> camSensitivityButtonText;
    engine::Ref<engine::TextLabel> audioButtonText;

    engine::Ref<GraphicsSettingsReceiver> thisReceiver;
    // Null until assigned, and a plain pointer, so the catalogue's lifetime is not managed here.
    SO::RoutesDB* routesDB = nullptr;

    void Start() override;

    void SwitchClippingCameras();
    void SwitchShadowsEnabled();
    void SwitchFpsLimit();
    void SwitchMsaaEnabled();
    void SwitchAutoTimeControllingEnabled();
    void SwitchAudioEnabled();
    void SwitchDayOfTime();
    void SwitchSeason();
    void SwitchRoute();
    void SwitchTrafficEnabled();
    void SwitchTrafficLightsEnabled();
    void SwitchPlatformsType();
    void SwitchCamSensitivity();

    void UpdateUI();
    void UpdateSeasonTextures();

private:
    int PresetCount() const;
    void ApplyToScene();

    // The mode fields hold codes, not engine values: clipping code 2, for instance, stands for a
    // far clip of 1000 units.
    int _camerasClippingMode = 0;
    int _shadowsMode = 0;
    // Starts at 1, the code for 45 frames per second, because an absent key also reads as 1, not
    // 0.
    int _fpsLimitMode = 1;
    int _msaaMode = 0;
    int _timeOfDayMode = 0;
    bool _autoTimeSwitchEnabled = false;
    int _seasonIndex = 0;
    int _routeIndex = 0;
    // The stored traffic, traffic light and audio flags are inverted, so true here matches a
    // stored 0.
    bool _trafficEnabled = true;
    bool _trafficLightsEnabled = true;
    int _platformsIndex = 0;
    float _camSensitivity = 1.0f;
    bool _audioEnabled = true;
};
