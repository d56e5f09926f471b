/*
 * Looks up the free-drive controller and the room's drive once at start, then locks the speed when
 * a collider whose object carries a CarMoveManager enters; the free-drive controller takes
 * precedence.
 */
#include "game/train/EndTrigger.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"

void EndTrigger::Start() {
    _defaultTrain = engine::FindObjectOfType<DefaultTrainController>();
    _multiPlayerTrain = engine::Ref<RoomLinks::IRoomTrainDrive>(engine::FindObjectOfType<RoomLinks::IRoomTrainDrive>());
}

void EndTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->GetComponent<CarMoveManager>()) return;
    if (DefaultTrainController* c = _defaultTrain.get()) c->LockTrainSpeed();
    else if (RoomLinks::IRoomTrainDrive* room = _multiPlayerTrain.get()) room->LockTrainSpeed();
}
