#pragma once
#include <string>

#include "content/ui/Widgets.h"

namespace content::ui {

// The sprite of a small picture of a template's model: its lead car seen three-quarters from the
// front, the cars behind trailing away, with the lead car's paint swapped for the livery material
// when one is named. Drawn once per process and kept (a scene or runtime built again only copies
// the pixels); empty where nothing can draw, as in a headless runtime, which is said once.
std::string TrainPicture(const std::string& templateName, const std::string& livery = "");

// Puts the picture on the button and moves the caption out of its way. With no sprite (nothing
// could draw it) the button keeps its caption alone and null is returned.
engine::Image* AddPicture(engine::Button* button, const std::string& sprite, ImagePlace place);

}  // namespace content::ui
