/*
 * Moves an object forward each physics step and wraps its world z, while a separate endless
 * routine swaps two pose objects once a second.
 */
#include "game/world/traffic/FlyingBotController.h"

#include "engine/core/Transform.h"

namespace {
constexpr float kWingPoseSeconds = 1.0f;

void Show(const engine::Ref<engine::GameObject>& pose, bool visible) {
    if (engine::GameObject* go = pose.get()) go->SetActive(visible);
}
}  // namespace

void FlyingBotController::Start() { StartRoutine(FlapWings()); }

void FlyingBotController::FixedUpdate() {
    engine::Transform* t = transform();
    t->Translate({0, 0, speed}, engine::Space::Self);
    engine::Vector3 p = t->position();
    if (p.z >= border) t->SetPosition({p.x, p.y, -border});
}

engine::Routine FlyingBotController::FlapWings() {
    for (;;) {
        // The two calls get opposite values, so one pose shows at a time, frame1 first.
        Show(frame1, !_isFrame);
        Show(frame2, _isFrame);
        co_await engine::Seconds(kWingPoseSeconds);
        _isFrame = !_isFrame;
    }
}
