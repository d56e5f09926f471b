#include "game/train/cab/RadioBehaviour.h"

#include <string>

void RadioBehaviour::ChangeWave() {
    const auto count = static_cast<int32_t>(waves.size());
    if (count == 0) return;
    int32_t next = _curWave + 1;
    // Also catches an index left beyond the end by a list shortened in the scene.
    if (next >= count || next < 0) next = 0;
    _curWave = next;
    if (auto* source = audioSource.get()) {
        source->SetClip(waves[static_cast<size_t>(_curWave)]);
        source->Play();
    }
    if (auto* label = text.get()) label->SetText(std::to_string(_curWave + 1));
}
