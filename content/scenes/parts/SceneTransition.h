#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The loading screen for one scene, hidden until shown: a canvas of its own above every canvas
// of the scene being left, so nothing of it shows or takes a press meanwhile (the canvas given
// is the scene's, which the screen no longer needs).
engine::GameObject* BuildSceneLoader(engine::Transform* canvas, const std::string& scene);
// A button that shows a loading screen for scene; while any load runs it starts none.
engine::Button* BuildSceneButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& caption, engine::Transform* canvas,
                                 const std::string& scene);
// The fade from black as the scene is entered (build it last so it covers everything).
void BuildEntryFade(engine::Transform* canvas);

}  // namespace content
