/*
 * Connects the panel's buttons and captions with three partners: the door state it edits, the
 * train controller that unlocks it and the room links that decide who may use it. Start fills
 * these references; until then the Switch methods find no door state and do nothing.
 */
#pragma once
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/multiplayer/RoomLinks.h"

// The door settings panel: a mode per door group and the cabin-light switch, written into the
// scene's door state at once and pushed to the carriages on save.
class AdvancedCarriageSettings : public engine::NetworkCallbacksComponent,
                                 public DefaultTrainController::IOnControllerListener {
public:
    engine::Ref<engine::GameObject> ControlPanel;
    engine::Ref<engine::Button> openSettingsButton;
    // Disabled with its button until OnGameStarted; Start applies that lock only if this image is
    // set.
    engine::Ref<engine::Image> openSettingsButtonImage;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> frontLeftButton;
    engine::Ref<engine::TextLabel> frontLeftText;
    engine::Ref<engine::Button> backLeftButton;
    engine::Ref<engine::TextLabel> backLeftText;
    engine::Ref<engine::Button> frontRightButton;
    engine::Ref<engine::TextLabel> frontRightText;
    engine::Ref<engine::Button> backRightButton;
    engine::Ref<engine::TextLabel> backRightText;
    engine::Ref<engine::Button> cabinLightButton;
    engine::Ref<engine::TextLabel> cabinLightText;

    void OpenPanel();
    void ClosePanel();
    void SwitchFrontLeft();
    void SwitchFrontRight();
    void SwitchBackLeft();
    void SwitchBackRight();
    void SwitchCabinLight();

    void OnGameStarted() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;
    void Start() override;

private:
    using DoorMode = CentralCarriageManager::DoorMode;
    // Expects one of the door state's own mode fields, which it advances in place.
    void Switch(DoorMode& mode);
    void RefreshLabels();
    std::string DoorLabel(DoorMode mode) const;
    bool IsAdmin() const;

    engine::Ref<AdvancedCarriageDoorData> _advancedCarriageDoorData;
    // Looked up only outside the room scene, and null inside it.
    engine::Ref<DefaultTrainController> _defaultTrainController;
    // Paired by index with _doorModes: a mode's position there selects its text here, so both must
    // keep the same order and length. The texts are the keys passed to the localization lookup.
    const std::array<const char*, 3> _doorModeButtonTexts{"Closed", "Opened without stairs", "Opened with stairs"};
    const std::array<DoorMode, 3> _doorModes{DoorMode::Closed, DoorMode::OpenWithoutStairs, DoorMode::OpenWithStairs};
    // Paired by index with _lightModes in the same way.
    const std::array<const char*, 2> _lightModeButtonTexts{"Disabled", "Enabled"};
    const std::array<bool, 2> _lightModes{false, true};
    // This link and the next are looked up only in the room scene; without them a save is not
    // sent.
    engine::Ref<RoomLinks::IRoomAdminState> _mpgs;
    engine::Ref<RoomLinks::IDoorStateSender> _mpds;
};
