#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/RoomLinks.h"

class DefaultTrainController;

// The buffer stop at the end of the track: the first railway car that reaches its trigger
// volume locks the train's speed at 0 for the rest of the scene.
class EndTrigger : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<DefaultTrainController> _defaultTrain;
    engine::Ref<RoomLinks::IRoomTrainDrive> _multiPlayerTrain;
};
