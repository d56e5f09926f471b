#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// A text label placed in the 3D world (station names, car numbers), drawn by the renderer.
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    TextMesh();
};

}  // namespace engine
