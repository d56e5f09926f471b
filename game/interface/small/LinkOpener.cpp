#include "game/interface/small/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

void LinkOpener::OpenTelegramChannel() {
    if (link.empty()) {
        engine::Log::Warning("Link empty");
        return;
    }
    if (engine::OpenURL(link)) return;
    // The player can still type the address into a browser.
    if (auto* label = addressText.get()) {
        label->SetText(link);
        label->gameObject()->SetActive(true);
    }
}
