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
    for (const char* m : kMaterials) assets.materials.Register(m, std::make_shared<engine::Material>(m));
}

}  // namespace content
