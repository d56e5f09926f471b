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

// A canvas under parent (or at the top), drawn in sortingOrder among the others.
engine::Canvas* SortedCanvas(const std::string& name, engine::Transform* parent, int sortingOrder);
// A rectangle with its own anchors and pivot, for layouts that follow the screen's edges.
engine::RectTransform* AnchoredRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot,
                                    engine::Vector2 anchoredPosition, engine::Vector2 size);
// A touch area that catches presses but draws nothing, stretched between its anchors.
engine::Image* Zone(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax);
// A square picture button pinned to one anchor of its parent.
engine::Button* IconButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 anchoredPosition, const std::string& sprite);

// A fixed caption, shown in the player's language.
engine::TextLabel* Localized(engine::TextLabel* label);
// A button whose caption is localised.
engine::Button* LocalizedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& caption);
// A one-line text entry with its text child.
engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size);
// Photo mode hides this element (and what lies under it) while it is on.
void HiddenInPhotoMode(engine::GameObject* go);
// A dimmed full panel, hidden until something opens it.
engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size);

}  // namespace content::ui
