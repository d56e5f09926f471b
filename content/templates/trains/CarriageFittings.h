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

// Door leaves are the objects named so under a carriage. Every door family moves a leaf out along
// its doorway's local x or turns it, so a leaf stands closed exactly at its built pose.
bool IsDoorLeaf(const engine::GameObject& go);
bool LeafIsClosed(const engine::GameObject& leaf);

}  // namespace content
