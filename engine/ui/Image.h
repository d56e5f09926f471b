#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture on a canvas; sprite names an image asset the renderer draws.
class Image : public Graphic {
public:
    std::string sprite;
    float fillAmount = 1;
    bool preserveAspect = false;
};

}  // namespace engine
