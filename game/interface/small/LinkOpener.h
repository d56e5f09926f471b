#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// A button's action that opens the configured link in the system browser.
class LinkOpener : public engine::Component {
public:
    std::string link;  // set by the scene
    // Where a system with nothing to open links shows the address instead (optional, hidden
    // until needed).
    engine::Ref<engine::TextLabel> addressText;

    void OpenTelegramChannel();
};
