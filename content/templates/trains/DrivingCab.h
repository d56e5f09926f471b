#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct CarModel;

// What a locomotive or driving car carries at its front (toward -z): the lamp switcher with the
// lamp objects of the head-light modes, the destination board, and in the cab the radio, the
// video tablet and the speed readout.
void FitDrivingCab(engine::GameObject* car, const CarModel& model);

}  // namespace content
