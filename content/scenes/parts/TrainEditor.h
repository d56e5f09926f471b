#pragma once
#include <string>

#include "content/ui/SlotRow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DefaultCamerasManager;
class DefaultTrainController;
class LocationsLoadManager;
class TrainRedactor;

namespace content {

// Names of the train editor's objects, for scene code, scenarios and tests that look them up.
namespace train_editor {
inline constexpr const char* Root = "TrainRedactor";
inline constexpr const char* MenuButton = "EditorButton";  // on the train menu, locked below the distance
// Beside it while the distance keeps it locked: opens the advert offer instead.
inline constexpr const char* AdvertButton = "EditorByAdvert";
inline constexpr const char* Screen = "TrainEditorScreen";
inline constexpr const char* Hint = "EditorHint";
inline constexpr const char* LocomotivesPanel = "LocomotivesPanel";
inline constexpr const char* CarriagesPanel = "CarriagesPanel";
inline constexpr const char* CatPassenger = "CatPassengerButton";
inline constexpr const char* CatFreight = "CatFreightButton";
inline constexpr const char* CatSpecial = "CatSpecialButton";
inline constexpr const char* CatAdditional = "CatAdditionalButton";
inline constexpr const char* PassengerPanel = "PassengerCarriages";
inline constexpr const char* FreightPanel = "FreightCarriages";
inline constexpr const char* SpecialPanel = "SpecialCarriages";
inline constexpr const char* AdditionalPanel = "AdditionalCarriages";
inline constexpr const char* BaggageCar = "BaggageCarButton";
inline constexpr const char* DiningCar = "DiningCarButton";
inline constexpr const char* MoveLeft = "MoveCarLeft";
inline constexpr const char* MoveRight = "MoveCarRight";
inline constexpr const char* Delete = "DeleteLastCar";
inline constexpr const char* Done = "TrainDone";
inline constexpr const char* OpenSaves = "OpenTrainSaves";
inline constexpr const char* SaveWindow = "TrainSaveWindow";
inline constexpr const char* CloseSaves = "CloseTrainSaves";
inline constexpr const char* Offer = "EditorOfferScreen";
inline constexpr const char* OfferText = "EditorOfferText";
inline constexpr const char* WatchAd = "WatchAdForEditor";
inline constexpr const char* CancelOffer = "CancelEditorOffer";
// The parent of the vehicles being placed, under the train controller.
inline constexpr const char* TheTrain = "TRAIN_Custom";
// Rows of the save window are "TrainSlot0".."TrainSlot3", each with the slot-row children.
inline constexpr int SlotCount = 4;
std::string SlotRow(int slot);
// The stored-settings keys of a slot; the room's train selection reads the same keys.
std::string SlotNameKey(int slot);
std::string SlotRecordKey(int slot);
// Buttons of catalogue vehicles: RedactorLocomotives[i], RedactorCars[i], and the additional
// carriage with code `code`.
std::string LocomotiveButton(int index);
std::string CarriageButton(int index);
std::string AdditionalButton(int code);
}  // namespace train_editor

// The train editor under `canvas`: the "Editor" button on the train menu, the editor screen with
// its locomotive panel, the four carriage categories, the slide, delete and done buttons, the
// save window with its slot rows, and the advert offer screen; `theTrain` under the controller.
// The editor's components are wired to the scene's controller, treadmill, cameras and traffic.
TrainRedactor* BuildTrainEditor(engine::Transform* canvas, DefaultTrainController* controller,
                                LocationsLoadManager* treadmill, DefaultCamerasManager* cameras,
                                engine::GameObject* traffic);

}  // namespace content
