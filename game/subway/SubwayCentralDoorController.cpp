/*
 * Flips the wanted state of one door side and sends both sides' states to the registered
 * listeners, which work out for themselves what has changed.
 */
#include "game/subway/SubwayCentralDoorController.h"

namespace SubwayMode {

void SubwayCentralDoorController::SwitchLeftDoors() {
    leftDoorsOpened = !leftDoorsOpened;
    UpdateDoorsStatus(leftDoorsOpened, rightDoorsOpened);
}

void SubwayCentralDoorController::SwitchRightDoors() {
    rightDoorsOpened = !rightDoorsOpened;
    UpdateDoorsStatus(leftDoorsOpened, rightDoorsOpened);
}

void SubwayCentralDoorController::UpdateDoorsStatus(bool isLeftOpen, bool isRightOpen) {
    _doorListeners.ForEach([&](ISwitchDoorListener& l) { l.OnUpdateDoorsStatus(isLeftOpen, isRightOpen); });
}

// Sends the stored states again, for use after the fields were set directly or for a door that
// ignored an earlier message while it was sliding.
void SubwayCentralDoorController::UpdateAllDoors() { UpdateDoorsStatus(leftDoorsOpened, rightDoorsOpened); }

void SubwayCentralDoorController::PlayDoorsAudio() {
    if (engine::AudioSource* s = doorsAudio.get()) s->Play();
}

void SubwayCentralDoorController::RegisterDoor(ISwitchDoorListener* listener) { _doorListeners.AddUnique(listener); }

void SubwayCentralDoorController::UnregisterDoor(ISwitchDoorListener* listener) {
    if (listener) _doorListeners.Remove(listener);
}

}  // namespace SubwayMode
