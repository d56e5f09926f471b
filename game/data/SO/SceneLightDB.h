#pragma once
#include <vector>

#include "game/data/SO/SceneLightData.h"

namespace SO {

// The presets indexed by the stored setting "time".
class SceneLightDB {
    using Record = ::SO::SceneLightData;
public:
    std::vector<Record*> SceneLightData;
};

}  // namespace SO
