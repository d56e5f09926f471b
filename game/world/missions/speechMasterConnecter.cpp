/*
 * Measures the distance every frame until the greeting is used up, while the second line measures
 * it only when called and then plays after a delay, wherever the target is by then.
 */
#include "game/world/missions/speechMasterConnecter.h"

#include "engine/core/Vector3.h"

bool speechMasterConnecter::TargetNear() const {
    auto* t = target.get();
    return t && engine::Vector3::Distance(t->position(), transform()->position()) < operationDastance;
}

void speechMasterConnecter::Update() {
    if (tooCloseUsed || !TargetNear()) return;
    if (auto* s = tooClose.get()) s->Play();
    tooCloseUsed = true;
}

void speechMasterConnecter::TooLoadSpeak() {
    if (!TargetNear()) return;
    Invoke("PlayTooLoad", [this] {
        if (auto* s = tooLoad.get()) s->Play();
    }, 2.0f);
}
