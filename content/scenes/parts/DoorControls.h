#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine
class AdvancedCarriageSettings;
class DoorCanvasManager;

namespace content {

// Names of the door controls' objects, for scene code and tests that look them up.
namespace door_controls {
// Holders of the two controls: each carries the component that shows and hides its button.
inline constexpr const char* SwitchRoot = "DoorSwitch";
inline constexpr const char* SettingsRoot = "DoorSettingsRoot";
inline constexpr const char* SwitchButton = "Doors";
inline constexpr const char* SettingsButton = "DoorSettings";
inline constexpr const char* Panel = "DoorPanel";
inline constexpr const char* CarriageCanvas = "DoorSettingsCanvas";
}  // namespace door_controls

struct DoorControls {
    DoorCanvasManager* switcher;
    AdvancedCarriageSettings* settings;
    engine::Button* switchButton;
    engine::Button* settingsButton;
};

// The door button and the door settings panel (four door groups and the cabin light, behind a
// button that opens it) under `controls`. A room hides both buttons from a player who is not
// the admin and brings them back on a master change, so their components sit on holder objects
// above the buttons: a component on a hidden object would never hear that change.
DoorControls BuildDoorControls(engine::Transform* controls);
// The door button alone, on its holder.
DoorCanvasManager* BuildDoorSwitch(engine::Transform* controls, engine::Button*& button);
// The door settings panel of one carriage on an overlay canvas of its own under the carriage:
// every carriage brings one, and of those present together the first to start stays. Its open
// button is a picture, so nothing of it shows while the panel is locked before the drive.
AdvancedCarriageSettings* BuildCarriageDoorSettings(engine::Transform* carriage);

}  // namespace content
