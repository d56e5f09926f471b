#include "game/train/sound/WheelToRailTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void WheelToRailTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name().find("railTrigger") == std::string::npos) return;
    // A knock already sounding is not restarted: closely spaced joints would cut it short.
    if (knock && !knock->isPlaying()) knock->Play();
}
