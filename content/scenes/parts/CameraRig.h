#pragma once

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine
class DefaultCamerasManager;
namespace CustomJoystick {
class CustomDynamicJoystick;
}

namespace content {

// Names of the camera rig's objects, for scene code and tests that look them up.
namespace camera_rig {
inline constexpr const char* Manager = "CamerasManager";
inline constexpr const char* Outside = "OutsideCamera";
inline constexpr const char* Cab = "CabCamera";
// The cab camera looks straight ahead, down the train's -z; its place comes from the driven
// train (its record's eye height and side, its driving car's cab for the rest).
inline constexpr float kCabYaw = 180;
inline constexpr const char* Left = "LeftViewCamera";
inline constexpr const char* Right = "RightViewCamera";
inline constexpr const char* Walker = "Noclip";
inline constexpr const char* WalkerHead = "Head";
// On the interface canvas: the cycle button. Behind it, on a canvas of its own, the look zone
// the four rigs share.
inline constexpr const char* SwitchButton = "CameraSwitchButton";
inline constexpr const char* LookCanvas = "CameraLookCanvas";
inline constexpr const char* LookZone = "CameraTouchZone";
// On the outside camera's own canvas (shown only with it): the two steps along the train.
inline constexpr const char* MoveFrontButton = "CameraMoveFrontButton";
inline constexpr const char* MoveBackButton = "CameraMoveBackButton";
// On the walker's own canvases (shown only with it): the buttons in front, the joystick and look
// areas on one that stands behind the world's panels.
inline constexpr const char* WalkerCanvas = "WalkerCanvas";
inline constexpr const char* WalkerZonesCanvas = "WalkerZonesCanvas";
inline constexpr const char* Joystick = "WalkerJoystick";
inline constexpr const char* JoystickRing = "WalkerJoystickRing";
inline constexpr const char* WalkerLookZone = "WalkerTouchZone";
inline constexpr const char* UpButton = "WalkerUpButton";
inline constexpr const char* DownButton = "WalkerDownButton";
inline constexpr const char* InsideTrainPanel = "InsideTrainPanel";
}  // namespace camera_rig

// The free-drive camera set: the outside, cab and two side cameras ride under the train
// controller's object with touch look and zoom, and the walker stands beside the track with its
// capsule, joystick and height buttons. The cycle button goes on the interface canvas; the
// cameras' own controls sit on canvases drawn just behind it, so its buttons stay in front.
// Returns the camera set, which starts with the outside camera.
DefaultCamerasManager* BuildCameraRig(engine::GameObject* trainController, engine::Canvas* interfaceCanvas);

// The floating walker joystick (zone over the left half of the canvas, ring and knob), shared by
// every walker's canvas.
CustomJoystick::CustomDynamicJoystick* BuildWalkerJoystick(engine::Transform* canvas);

// A walker's kinematic body and standing capsule, so trigger volumes see it from the first step.
void AddWalkerBody(engine::GameObject* walker);

}  // namespace content
