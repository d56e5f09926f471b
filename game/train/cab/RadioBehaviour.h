#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// The cab radio: its button steps through the channels and shows the channel number.
class RadioBehaviour : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::TextLabel> text;
    // Clip assets, owned by the asset registry.
    std::vector<engine::AudioClip*> waves;

    // The radio button: the next channel, wrapping after the last. Nothing without channels.
    void ChangeWave();

    int32_t currentWave() const { return _curWave; }

private:
    int32_t _curWave = 0;
};
