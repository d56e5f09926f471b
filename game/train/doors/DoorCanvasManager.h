/*
 * Turns presses of one button into door toggles and fits the button's look to the drive and its
 * visibility to the player's role in the room. Start must run before a press has any effect.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/train/DefaultTrainController.h"
#include "game/multiplayer/RoomLinks.h"
#include "game/train/doors/GlobalDoorController.h"

// The door button: toggles the train-wide open flag (in a room, the shared train's flag).
class DoorCanvasManager : public engine::NetworkCallbacksComponent,
                          public DefaultTrainController::IOnControllerListener {
public:
    engine::Ref<engine::Button> switchDoorsButton;
    engine::Ref<engine::Image> switchDoorsButtonImage;

    void Click();
    void SetImageTransparency(float transparency);

    void OnGameStarted() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;
    void Start() override;

private:
    bool IsAdmin() const;

    engine::Ref<GlobalDoorController> _globalDoor;
    engine::Ref<DefaultTrainController> _defaultTrainController;
    // Looked up only in the room scene; while it is null, Click uses _globalDoor.
    engine::Ref<RoomLinks::IRoomAdminState> _mpgs;
    // Used by Click only for the room admin.
    engine::Ref<RoomLinks::ISharedDoorSwitch> _mptc;
};
