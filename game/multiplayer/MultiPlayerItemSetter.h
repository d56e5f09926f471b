#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MultiPlayerGlobalSync;

namespace Multiplayer {

// The item buttons of the room's heads-up display, handed to whichever avatar is the local one.
class MultiPlayerItemSetter : public engine::Component {
public:
    void Start() override;
    void SelectItem(int index);

private:
    engine::Ref<MultiPlayerGlobalSync> _globalSync;
};

}  // namespace Multiplayer
