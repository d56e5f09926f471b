#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DefaultTrainController;
class LocomotiveReplaceManager;

namespace content {

// Names of the locomotive swap's objects, for scene code, scenarios and tests that look them up.
namespace locomotive_swap {
inline constexpr const char* Manager = "LocomotiveReplaceManager";
inline constexpr const char* Button = "SwapLocomotive";  // on the driving controls
inline constexpr const char* Panel = "LocomotiveSwapPanel";
inline constexpr const char* Board = "LocomotiveBoard";
inline constexpr const char* Confirm = "ConfirmLocomotive";
inline constexpr const char* HitchControls = "HitchControls";
inline constexpr const char* Couple = "CoupleLocomotive";
inline constexpr const char* Retry = "RetryBackUp";
inline constexpr const char* HitchSound = "HitchSound";
inline constexpr const char* CrashSound = "CrashSound";
// The choice of RedactorLocomotives[index] on the board is "SwapChoice<index>".
const char* ChoicePrefix();
}  // namespace locomotive_swap

// The swap button on the driving controls (hidden until a proper stop), the chooser panel with
// one button per editor locomotive and the confirm button, the couple and retry controls and the
// two coupler sounds. `customTrain` is the editor's train holder.
LocomotiveReplaceManager* BuildLocomotiveSwap(engine::Transform* canvas, DefaultTrainController* controller,
                                              engine::GameObject* customTrain);

}  // namespace content
