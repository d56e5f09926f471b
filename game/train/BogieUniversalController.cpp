/*
 * Chooses one speed source at start, in the order bot, train controller, room receiver, and then
 * turns the wheels from it every frame. Without a source the component removes itself. The
 * position to pin is taken in Awake, before any of this.
 */
#include "game/train/BogieUniversalController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/traffic/BotGenerator.h"

void BogieUniversalController::Awake() {
    if (!freezeLocalXY) return;
    // Despite the field names, these are world coordinates, and Update compares and writes them as
    // such.
    engine::Vector3 p = transform()->position();
    _lockedLocalX = p.x;
    _lockedLocalY = p.y;
}

void BogieUniversalController::Start() {
    if (auto* bot = GetComponentInParent<BotGenerator>(true)) {
        _botController = bot;
        return;
    }
    // A car without a train controller above it falls through to the room receiver.
    if (auto* car = GetComponentInParent<CarMoveManager>(true)) {
        _parentCarriage = car->gameObject();
        if (auto* c = car->GetComponentInParent<DefaultTrainController>()) {
            _controller = c;
            return;
        }
    }
    // In a room the shared train's receiver moves every model it shows.
    if (auto* receiver = engine::FindObjectOfType<RoomLinks::IRoomTrainSpeed>()) {
        _trainReceiver = engine::Ref<RoomLinks::IRoomTrainSpeed>(receiver);
        return;
    }
    engine::Destroy(this);
}

void BogieUniversalController::Update() {
    _inputSpeed = 0;
    if (BotGenerator* bot = _botController.get()) {
        _inputSpeed = bot->speed;
    } else if (DefaultTrainController* c = _controller.get()) {
        engine::GameObject* car = _parentCarriage.get();
        // A car with no parent is detached from the train, so its wheels stop even if the
        // controller still reports speed.
        _inputSpeed = car && car->transform()->parent() ? c->GetRealSpeed() : 0.0f;
    } else if (const RoomLinks::IRoomTrainSpeed* receiver = _trainReceiver.get()) {
        _inputSpeed = receiver->GetTrainSpeed();
    }
    // Speed 2 with multiplier 20 over a 0.016 second frame turns the wheel by 0.64 degrees.
    float angle = _inputSpeed * rotationMultiplier * engine::Time::deltaTime();
    if (invertRotation) angle = -angle;
    for (const auto* wheel : {&frontWheel, &backWheel, &optionalWheel})
        if (engine::GameObject* w = wheel->get())
            w->transform()->Rotate(engine::Vector3(angle, 0, 0), engine::Space::Self);

    if (!freezeLocalXY) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    // Only x and y are restored; z is passed through so the bogie still travels with its car.
    if (!engine::Mathf::Approximately(p.x, _lockedLocalX) || !engine::Mathf::Approximately(p.y, _lockedLocalY))
        t->SetPosition(engine::Vector3(_lockedLocalX, _lockedLocalY, p.z));
}
