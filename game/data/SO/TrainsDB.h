#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Template.h"
#include "game/data/SO/TrainData.h"

namespace SO {

// The one train catalogue.
class TrainsDB {
public:
    float DisplaySpeedScale = 0;
    float RollOutCoefficient = 0;
    std::vector<TrainData*> AllTrains;
    int32_t AeroTrainIndex = 17;
    std::vector<const engine::Template*> RedactorLocomotives;
    std::vector<TrainData*> LocomotiveOrderedHolders;
    TrainData* CustomTrainPerformance = nullptr;
    std::vector<const engine::Template*> RedactorCars;
    const engine::Template* DiningCar = nullptr;
    const engine::Template* BaggageCar = nullptr;
    int32_t DiningCarGlobalIndex = 1002;
    int32_t BaggageCarGlobalIndex = 1001;
    std::vector<const engine::Template*> AdditionalCars;
    std::vector<int32_t> AdditionalCarIndexes;

    // The train index that stands for the editor-built train in room messages.
    int32_t MultiplayerCustomTrainIndex() const { return -2; }
};

}  // namespace SO
