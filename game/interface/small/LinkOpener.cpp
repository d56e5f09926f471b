/*
 * Opens the scene's link, or logs a warning if it is empty.
 */
#include "game/interface/small/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

void LinkOpener::OpenTelegramChannel() {
    if (link.empty()) {
        engine::Log::Warning("Link empty");
        return;
    }
    engine::OpenURL(link);
}
