#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The loading screen for one scene, over the whole canvas, hidden until shown.
engine::GameObject* BuildSceneLoader(engine::Transform* canvas, const std::string& scene);
// A button that shows a loading screen for scene, built on canvas.
engine::Button* BuildSceneButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& caption, engine::Transform* canvas,
                                 const std::string& scene);
// The fade from black as the scene is entered (build it last so it covers everything).
void BuildEntryFade(engine::Transform* canvas);

}  // namespace content
