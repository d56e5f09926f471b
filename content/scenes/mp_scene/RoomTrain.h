#pragma once
#include <string>

namespace engine {
class Transform;
}
class MultiPlayerChatManager;
class MultiPlayerGlobalSync;
class MultiPlayerTrainController;

namespace content {

// Names of the shared train's objects, for scene code and tests that look them up.
namespace room_train {
inline constexpr const char* Root = "SharedTrain";
inline constexpr const char* DefaultHolder = "DefaultTrainHolder";
inline constexpr const char* CustomHolder = "TRAIN_CustomTrain";
inline constexpr const char* AdminPanel = "AdminControls";
inline constexpr const char* Throttle = "Throttle";
inline constexpr const char* Brake = "Brake";
inline constexpr const char* OpenSelector = "OpenTrainSelector";
inline constexpr const char* Selector = "TrainSelector";
inline constexpr const char* CloseSelector = "CloseTrainSelector";
inline constexpr const char* FpcPanel = "WalkerControls";
// Train button i of the selector stands for catalogue train i.
std::string TrainButton(int index);
// Slot buttons of the selector, one per train editor save slot; they read the editor's keys.
std::string SlotButton(int slot);
}  // namespace room_train

// The shared train root with its controller and receiver on `viewId`, the two model holders,
// the admin's driving panel and the train selector with its slot buttons under `canvas`.
MultiPlayerTrainController* BuildRoomTrain(engine::Transform* canvas, int viewId, MultiPlayerGlobalSync* sync,
                                           MultiPlayerChatManager* chat);

}  // namespace content
