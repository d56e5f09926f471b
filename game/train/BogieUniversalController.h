#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/RoomLinks.h"

class DefaultTrainController;
class BotGenerator;

// One bogie: turns its wheelsets with the train's signed speed and keeps the bogie on its rails
// (its world x and y pinned) while the car above it sways.
class BogieUniversalController : public engine::Component {
public:
    // Set on each bogie of the model.
    engine::Ref<engine::GameObject> frontWheel;
    engine::Ref<engine::GameObject> backWheel;
    engine::Ref<engine::GameObject> optionalWheel;
    bool invertRotation = false;
    float rotationMultiplier = 20;
    bool freezeLocalXY = true;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float _inputSpeed = 0;
    engine::Ref<BotGenerator> _botController;
    engine::Ref<DefaultTrainController> _controller;
    engine::Ref<RoomLinks::IRoomTrainSpeed> _trainReceiver;
    engine::Ref<engine::GameObject> _parentCarriage;
    float _lockedLocalX = 0;
    float _lockedLocalY = 0;
};
