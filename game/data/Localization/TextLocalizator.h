#pragma once
#include "engine/core/Component.h"

namespace Localization {

// Localises the text label on its own object once, when it starts, then removes itself.
class TextLocalizator : public engine::Component {
public:
    void Start() override;
};

}  // namespace Localization
