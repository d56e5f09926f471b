#include "content/templates/Placeholders.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace content {

namespace {
const char* const kClipSets[] = {"engine_electric", "engine_diesel", "engine_steam", "whistle", "horn_high",
                                 "horn_low"};
// The locomotive swap's coupler sounds.
const char* const kOneShots[] = {"coupler_hitch", "coupler_crash"};
const char* const kMaterials[] = {"sky_morning", "sky_day", "sky_evening", "sky_night"};
}  // namespace

void RegisterPlaceholders(engine::AssetRegistry& assets) {
    for (const char* set : kClipSets)
        for (const char* part : {"_start", "_loop", "_end"}) {
            std::string n = std::string(set) + part;
            float length = std::string(part) == "_loop" ? 2.0f : 0.8f;
            assets.clips.Register(n, std::make_shared<engine::AudioClip>(n, length));
        }
    for (const char* n : {kBrakeClip, kClickingClip, kInsideRollingClip})
        assets.clips.Register(n, std::make_shared<engine::AudioClip>(n, 2.0f));
    for (const char* n : kOneShots) assets.clips.Register(n, std::make_shared<engine::AudioClip>(n, 0.8f));
    // Single clips: rolling bands, radio channels, knocks, crashes, warnings, platform speech.
    auto single = [&](const std::string& n, float length) {
        assets.clips.Register(n, std::make_shared<engine::AudioClip>(n, length));
    };
    for (int i = 1; i <= 5; ++i) single("wheels_band" + std::to_string(i), 2.0f);
    for (int i = 1; i <= 3; ++i) single("radio_wave" + std::to_string(i), 30.0f);
    for (int i = 1; i <= 4; ++i) single("platform_speech" + std::to_string(i), 3.0f);
    single("wheel_knock", 0.2f);
    single("car_crash", 1.5f);
    single("red_signal_warning", 1.0f);
    for (const char* m : kMaterials) assets.materials.Register(m, std::make_shared<engine::Material>(m));
}

}  // namespace content
