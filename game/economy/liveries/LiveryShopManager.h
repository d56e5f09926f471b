#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// A shop entry that paints one livery on a train family, or clears it when it is worn.
class LiveryShopManager : public engine::Component {
public:
    std::string liveryTag;  // the family's stored livery key
    int liveryId = 1;       // the livery this entry paints, from 1
    engine::Ref<engine::TextLabel> buttonText;
    engine::Ref<engine::AudioSource> spraySound;

    void Start() override;

    void OnPaintPresed();
    void UpdateStatus();
    static void UpdateAllManagers();
};
