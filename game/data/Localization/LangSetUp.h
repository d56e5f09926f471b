#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Localization {

// The language chooser: stores the choice, which takes effect at the next start of the game.
class LangSetUp : public engine::Component {
public:
    engine::Event<> onFinish;
    void SelectLang(int langIndex);
};

}  // namespace Localization
