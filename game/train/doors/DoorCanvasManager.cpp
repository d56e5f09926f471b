/*
 * Drives the door button. Start finds the possible targets and binds Click, which toggles either
 * the room's shared switch or the scene's own flag. The train controller's start signal makes the
 * image visible, and a change of master client decides who sees the button in a room.
 */
#include "game/train/doors/DoorCanvasManager.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"

namespace {
bool InRoomScene() { return engine::Runtime::Current().sceneManager().GetActiveScene().name == "MPscene"; }
}  // namespace

bool DoorCanvasManager::IsAdmin() const { return _mpgs && _mpgs->IsMinePlayerAdmin(); }

void DoorCanvasManager::Start() {
    if (InRoomScene()) {
        _mpgs = engine::Ref<RoomLinks::IRoomAdminState>(engine::FindObjectOfType<RoomLinks::IRoomAdminState>());
        _mptc =
            engine::Ref<RoomLinks::ISharedDoorSwitch>(engine::FindObjectOfType<RoomLinks::ISharedDoorSwitch>());
        if (!IsAdmin() && switchDoorsButton) switchDoorsButton->gameObject()->SetActive(false);
    }
    if (auto* b = switchDoorsButton.get()) b->onClick.AddListener([this] { Click(); }, this);
    _globalDoor = engine::Ref<GlobalDoorController>(engine::FindObjectOfType<GlobalDoorController>());
    _defaultTrainController = engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
    if (auto* c = _defaultTrainController.get()) c->RegisterListener(this);
    // Only the look changes before the drive starts; the button still works.
    if (_defaultTrainController && !_defaultTrainController->gameStarted && switchDoorsButtonImage)
        SetImageTransparency(0);
}

void DoorCanvasManager::OnGameStarted() {
    if (switchDoorsButtonImage) SetImageTransparency(1);
}

void DoorCanvasManager::SetImageTransparency(float transparency) {
    engine::Image* img = switchDoorsButtonImage.get();
    if (!img) return;
    // Alpha is held to 0..1, so 1.5 is stored as 1.
    img->color.a = engine::Mathf::Clamp01(transparency);
}

void DoorCanvasManager::Click() {
    // The admin's press goes to the shared switch and stops there, so the local flag is not
    // toggled as well. Outside the room scene _mpgs is null and the local flag is used.
    if (_mpgs && IsAdmin()) {
        if (auto* shared = _mptc.get()) shared->SwitchDoorsAreOpen();
        return;
    }
    if (auto* door = _globalDoor.get()) door->ChangeDoorsOpened();
}

void DoorCanvasManager::OnMasterClientSwitched(engine::RoomPlayer newMasterClient) {
    if (!InRoomScene() || !_mpgs) return;
    if (switchDoorsButton) switchDoorsButton->gameObject()->SetActive(newMasterClient.IsLocal());
}
