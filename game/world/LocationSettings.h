#pragma once
#include <cstdint>

#include "engine/core/Component.h"

enum class NpcTrainsSettings : int32_t { DoNotChange = 0, Disable = 1 };

// On a chunk: may switch the traffic off while the chunk is loaded.
class LocationSettings : public engine::Component {
public:
    NpcTrainsSettings npcTrainsMode = NpcTrainsSettings::DoNotChange;
    void Start() override;
};
