#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct CarModel;

// What a passenger car carries inside: its carriage manager with the door systems of its door
// family, the cabin-light object with the interior light, and the door settings panel that
// travels with every carriage model.
void FitCarriage(engine::GameObject* car, const CarModel& model);

}  // namespace content
