/*
 * Keeps a train's total mass and trigger box in step with its cars. Start and a timer in Update
 * lead to CheckComposition, which gathers the cars from the object tree and compares them with the
 * last known list. Only a difference runs Recalculate, which fits the box and passes the mass to
 * the free-drive controller or the room's drive.
 */
#include "game/train/TrainHitboxAndMassMonitor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"

TrainHitboxAndMassMonitor::TrainHitboxAndMassMonitor() {
    _currentWagons.reserve(32);
    _cachedWagons.reserve(32);
}

void TrainHitboxAndMassMonitor::Start() {
    _boxCollider = GetComponent<engine::BoxCollider>();
    if (auto* box = _boxCollider.get()) box->SetIsTrigger(true);
    FindControllers();
    CheckComposition();
    // The check above has already done the work, so no further updates are needed.
    if (isFixedComposition) engine::Destroy(this);
}

void TrainHitboxAndMassMonitor::Update() {
    _timer += engine::Time::deltaTime();
    if (_timer >= checkInterval) {
        _timer = 0;
        CheckComposition();
    }
}

void TrainHitboxAndMassMonitor::CollectCars(engine::Transform* t) {
    for (const auto& c : t->gameObject()->components())
        if (auto* car = dynamic_cast<CarMoveManager*>(c.get())) _currentWagons.emplace_back(car);
    for (engine::Transform* child : t->children()) CollectCars(child);
}

void TrainHitboxAndMassMonitor::CheckComposition() {
    _currentWagons.clear();
    CollectCars(transform());
    // Order counts as well as number: the same cars in another order, or a cached car that is
    // gone, also count as a change.
    bool same = _currentWagons.size() == _cachedWagons.size();
    for (size_t i = 0; same && i < _currentWagons.size(); ++i)
        same = _cachedWagons[i].get() != nullptr && _cachedWagons[i].get() == _currentWagons[i].get();
    if (same) return;
    Recalculate();
    _cachedWagons.assign(_currentWagons.begin(), _currentWagons.end());
}

void TrainHitboxAndMassMonitor::Recalculate() {
    // Without cars the last mass and box stay in force.
    if (_currentWagons.empty()) return;
    engine::Transform* self = transform();
    float mass = 0;
    bool anyBox = false;
    engine::Vector3 lo, hi;
    for (const auto& ref : _currentWagons) {
        CarMoveManager* car = ref.get();
        if (!car) continue;
        // Added before the box test, so a car without a collider still counts towards the mass.
        mass += car->massKg;
        auto* box = car->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        engine::Transform* ct = car->transform();
        engine::Vector3 centre = self->InverseTransformPoint(ct->TransformPoint(box->center()));
        engine::Vector3 size = self->InverseTransformVector(ct->TransformVector(box->size()));
        // A size carried through a rotation can get negative components: a car turned 180 degrees
        // about y turns (3, 4, 20) into (-3, 4, -20).
        engine::Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
        engine::Vector3 a = centre - half, b = centre + half;
        if (!anyBox) {
            lo = a;
            hi = b;
            anyBox = true;
        } else {
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
            hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
        }
    }
    if (anyBox) {
        if (auto* box = _boxCollider.get()) {
            box->SetCenter((lo + hi) * 0.5f);
            box->SetSize(hi - lo);
        }
    }
    SendMass(mass);
}

void TrainHitboxAndMassMonitor::FindControllers() {
    if (_defaultTrainController || _multiPlayerTrainController) return;
    // The parents come first, since the menu places a model under its controller; the room's drive
    // is sought only when none is found there.
    _defaultTrainController = GetComponentInParent<DefaultTrainController>();
    if (_defaultTrainController) return;
    if (auto* room = engine::FindObjectOfType<RoomLinks::IRoomTrainDrive>()) {
        _multiPlayerTrainController = engine::Ref<RoomLinks::IRoomTrainDrive>(room);
        _isMultiplayer = true;
    }
}

void TrainHitboxAndMassMonitor::SendMass(float mass) {
    FindControllers();
    if (_isMultiplayer) {
        if (RoomLinks::IRoomTrainDrive* room = _multiPlayerTrainController.get()) room->UpdateTrainMass(mass);
        return;
    }
    if (DefaultTrainController* c = _defaultTrainController.get()) c->UpdateTrainMass(mass);
}
