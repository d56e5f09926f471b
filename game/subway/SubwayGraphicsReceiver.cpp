/*
 * Applies the stored frame limit and then the MSAA mode, with 0 as the default; a mode without a
 * sample count leaves anti-aliasing unchanged.
 */
#include "game/subway/SubwayGraphicsReceiver.h"

#include "engine/render/QualitySettings.h"
#include "engine/storage/KeyValueStore.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/settings/SettingsValues.h"

namespace SubwayMode {

void SubwayGraphicsReceiver::Start() {
    SettingsValues::ApplyStoredFpsLimit();
    const int mode = engine::KeyValueStore::Current().GetInt(SettingsKeys::MsaaMode, 0);
    if (auto samples = SettingsValues::MsaaSamplesForMode(mode)) engine::QualitySettings::SetAntiAliasing(*samples);
}

}  // namespace SubwayMode
