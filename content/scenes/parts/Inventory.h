#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The inventory panel of a driving scene and its button on the driving controls.
void BuildInventory(engine::Transform* canvas, engine::GameObject* controlCanvas);

}  // namespace content
