#include "game/world/traffic/StraightMoveBotController.h"

#include "engine/core/Transform.h"

void StraightMoveBotController::Start() { _train = gameObject(); }

void StraightMoveBotController::FixedUpdate() {
    if (engine::GameObject* go = _train.get()) go->transform()->Translate({0, 0, speed}, engine::Space::Self);
}

void StraightMoveBotController::Update() {
    engine::GameObject* go = _train.get();
    if (!go) return;
    // The jump is along world z, whichever way the mover faces, so that a mover leaving at
    // either end comes back in at the other and never drifts out of sight for good.
    engine::Transform* t = go->transform();
    const engine::Vector3 p = t->position();
    constexpr float kBandWidth = 2 * kBandHalfWidth;
    float z = p.z;
    if (z < -kBandHalfWidth) z += kBandWidth;
    else if (z >= kBandHalfWidth) z -= kBandWidth;
    if (z != p.z) t->SetPosition({p.x, p.y, z});
}
