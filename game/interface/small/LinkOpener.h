#pragma once
#include <string>

#include "engine/core/Component.h"

// A button's action that opens the configured link in the system browser.
class LinkOpener : public engine::Component {
public:
    std::string link;  // set by the scene

    void OpenTelegramChannel();
};
