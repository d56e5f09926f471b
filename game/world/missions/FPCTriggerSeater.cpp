/*
 * The seated flag pairs one entry with one exit, so the camera drop and the halved speed are each
 * undone once by the opposite step.
 */
#include "game/world/missions/FPCTriggerSeater.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void FPCTriggerSeater::Start() { fpc = engine::Ref<FPC>(GetComponent<FPC>()); }

void FPCTriggerSeater::OnTriggerEnter(engine::Collider& other) {
    auto* walker = fpc.get();
    if (!walker || seated || !other.CompareTag(tag)) return;
    MoveCamera(-1);
    // Speed 5 becomes 2.5 here and 5 again on exit.
    walker->speed /= 2;
    seated = true;
}

void FPCTriggerSeater::OnTriggerExit(engine::Collider& other) {
    auto* walker = fpc.get();
    if (!walker || !seated || !other.CompareTag(tag)) return;
    MoveCamera(1);
    walker->speed *= 2;
    seated = false;
}

void FPCTriggerSeater::MoveCamera(float dy) {
    // Both callers have already checked fpc; a missing camera only skips the move.
    auto* cam = fpc->camera.get();
    if (!cam) return;
    engine::Vector3 p = cam->transform()->localPosition();
    p.y += dy;
    cam->transform()->SetLocalPosition(p);
}
