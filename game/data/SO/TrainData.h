#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace SO {

enum class TrainType : int32_t { Freight = 0, Passenger = 1 };

// One train model: a menu train or an editor locomotive. Shared by reference; only `available`
// changes at run time, and it is never stored.
class TrainData {
public:
    std::string name;  // the asset's own name, as the catalogue file keys it

    engine::AudioClip* EngineStart = nullptr;
    engine::AudioClip* EngineLoop = nullptr;
    engine::AudioClip* EngineEnd = nullptr;
    engine::AudioClip* SvistokStart = nullptr;
    engine::AudioClip* SvistokLoop = nullptr;
    engine::AudioClip* SvistokEnd = nullptr;
    engine::AudioClip* TifonStart = nullptr;
    engine::AudioClip* TifonLoop = nullptr;
    engine::AudioClip* TifonEnd = nullptr;
    bool SpeedClicking = false;
    bool RequiresInformator = false;
    bool Repaintable = false;
    int32_t MaxSpeed = 0;
    float StartPhaseLimit = 0;
    int32_t MinKm = 0;
    float CabinPosY = 0;
    float CabinPosX = 0;
    float EnginePowerKw = 0;
    float MaxBrakingForceKn = 0;
    float GearRatio = 1.0f;
    TrainType Type = TrainType::Freight;
    const engine::Template* Prefab = nullptr;
    bool available = false;

    void Unlock() { available = true; }
};

}  // namespace SO
