#pragma once
#include <set>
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

// The builders every scene's interface is made with. Positions are anchored to the parent's
// centre; colours, sizes and alignment come from the theme (content/ui/Theme.h), which a scene
// changes only for a stretch of building with a StyleScope.
//
// Children of every window.
namespace window {
inline constexpr const char* Panel = "WindowPanel";
}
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
// A square icon button (a plate with the sprite's glyph) pinned to one anchor of its parent.
engine::Button* IconButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 anchoredPosition, const std::string& sprite);

// Every fixed text the builders have been given so far (each is looked up in the translations).
const std::set<std::string>& FixedTexts();
// A fixed caption, shown in the player's language (Label and Button do this for the texts they
// are given; this is for labels made otherwise).
engine::TextLabel* Localized(engine::TextLabel* label);
// The same as Button, whose captions are all localised.
engine::Button* LocalizedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& caption);
// An icon at the left end of a button, its caption moved beside it.
engine::Image* AddIcon(engine::Button* button, const std::string& sprite);
// Where an image goes on a button that keeps its caption.
enum class ImagePlace { Above, Left };
// An image of aspect (width over height) inset from the button's edges, the caption moved out of
// its way: above a line kept for the caption, or at the left end with the caption beside it.
engine::Image* AddImage(engine::Button* button, const std::string& sprite, ImagePlace place, float aspect,
                        float inset);
// A one-line text entry with its text child.
engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size);
// Photo mode hides this element (and what lies under it) while it is on.
void HiddenInPhotoMode(engine::GameObject* go);
// A window: a dimmed backdrop over the whole screen that takes every press (so nothing behind
// reacts) and an opaque panel of size at position. Children go under the returned backdrop,
// placed from the screen's centre; deactivating it gives the screen back.
engine::GameObject* Window(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size);
// A window hidden until something opens it.
engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size);

}  // namespace content::ui
