#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace engine

namespace content::ui {

// Small builders for interface layout in scenes: positions are anchored to the parent's centre.
engine::Canvas* Canvas(const std::string& name);
engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size);
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& sprite = "");
engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size, const std::string& text, int fontSize = 22);
// A button with a caption label child named "Caption".
engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& caption);
engine::TextLabel* CaptionOf(engine::Button* button);
// A one-line text entry with its text label child named "Text".
engine::InputField* Input(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size);

}  // namespace content::ui
