#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace SO {
class RoutesDB;
class SceneLightDB;
}  // namespace SO
class GraphicsSettingsReceiver;
class TextureMaterialManager;

namespace content {

// Names of the settings window's objects, for scene code and tests that look them up.
namespace settings_window {
inline constexpr const char* Root = "SettingsWindow";
inline constexpr const char* ClippingButton = "ClippingButton";
inline constexpr const char* ShadowsButton = "ShadowsButton";
inline constexpr const char* FpsLimitButton = "FpsLimitButton";
inline constexpr const char* MsaaButton = "MsaaButton";
inline constexpr const char* TimeButton = "TimeButton";
inline constexpr const char* AutoSwitchButton = "AutoSwitchButton";
inline constexpr const char* SeasonButton = "SeasonButton";
inline constexpr const char* RouteButton = "RouteButton";
inline constexpr const char* TrafficButton = "TrafficButton";
inline constexpr const char* TrafficLightsButton = "TrafficLightsButton";
inline constexpr const char* PlatformsButton = "PlatformsButton";
inline constexpr const char* CamSensitivityButton = "CamSensitivityButton";
inline constexpr const char* AudioButton = "AudioButton";
// Each button's caption is its child of this name.
inline constexpr const char* Caption = "Caption";
inline constexpr const char* ElRouteField = "ElRouteField";
inline constexpr const char* TrainRouteField = "TrainRouteField";
inline constexpr const char* SaveElButton = "SaveElButton";
inline constexpr const char* SaveTrainButton = "SaveTrainButton";
inline constexpr const char* SavedIndicator = "SavedIndicator";
inline constexpr const char* CloseButton = "CloseButton";
inline constexpr const char* FpsLabel = "FpsLabel";
// The language buttons, in the stored index order (English, Russian, Ukrainian).
inline constexpr const char* LangButtons[] = {"LangEnglish", "LangRussian", "LangUkrainian"};
inline constexpr const char* LangNotice = "LangNotice";
inline constexpr const char* SceneSettings = "SceneSettings";
inline constexpr const char* Sun = "Sun";
}  // namespace settings_window

// The settings window under a canvas: the thirteen cycle buttons, the language buttons (the
// choice shows from the next start, which a notice says), the destination-board fields with their
// save buttons, a close button that hides the window, and a frame-rate label.
// `receiver` is the applier of the scene that shows the window (it re-applies after each
// graphics press and its presets name the time captions); `routes` names the route caption
// (null: the run's catalogue). The window's object carries the season switcher of the shared
// scenery materials. Returns the window's root.
engine::GameObject* BuildSettingsWindow(engine::Transform* canvas, GraphicsSettingsReceiver* receiver,
                                        SO::RoutesDB* routes = nullptr);

// The scene's settings object: the applier (with the run's lighting presets unless `lights` is
// given), the scene-wide lamp flag when the scene has none yet, the scene-entry loader (sound,
// frame cap, first-launch preset), a season switcher that applies the stored season when the
// scene starts, and, with `addSun`, the scene's sun (a directional light under
// it; the applier takes the first directional light of the scene, so a scene with a sun of its
// own passes false). `isSettingsWindow` keeps the time-of-day cycle off.
GraphicsSettingsReceiver* SetUpSceneSettings(engine::Transform* parent, bool isSettingsWindow,
                                             float transitionDurationSeconds = 120.0f,
                                             SO::SceneLightDB* lights = nullptr, bool addSun = true);

// Wires a season switcher to the shared scenery materials ("scenery_terrain", "scenery_gravel",
// ...) and their season textures, registering placeholders for any that content has not made.
void SetUpSeasonTextures(TextureMaterialManager* seasons);

}  // namespace content
