#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips what lies under its rectangle to that rectangle: parts of child graphics outside it are
// neither drawn nor hit by presses. On the rectangle of a list's viewport, so a list that has
// outgrown it shows only what has been scrolled into view. Drawing clips on screen canvases.
class RectMask : public Component {};

}  // namespace engine
