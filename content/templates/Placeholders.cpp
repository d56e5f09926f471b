#include "content/templates/Placeholders.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GeneratedClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace content {

namespace {
// The registering loop uses one index for this array and the sky colours, so a name added here
// needs a colour row at the same place, or the read runs past the end.
const char* const kMaterials[] = {"sky_morning", "sky_day", "sky_evening", "sky_night"};

// Zenith, horizon and ground of each sky, in the order of kMaterials.
const engine::Color kSkies[][3] = {
    {{0.45f, 0.55f, 0.78f}, {0.95f, 0.72f, 0.55f}, {0.32f, 0.3f, 0.28f}},
    {{0.26f, 0.5f, 0.86f}, {0.72f, 0.82f, 0.92f}, {0.34f, 0.34f, 0.3f}},
    {{0.22f, 0.25f, 0.5f}, {0.95f, 0.5f, 0.3f}, {0.22f, 0.2f, 0.2f}},
    {{0.02f, 0.03f, 0.08f}, {0.08f, 0.1f, 0.18f}, {0.03f, 0.03f, 0.04f}},
};

using engine::GeneratedClip;
using Part = GeneratedClip::Part;

// A held sound's set: the attack, a two-second loop and the release, from one voice.
void RegisterSet(engine::AssetRegistry& assets, const std::string& set, const GeneratedClip::Voice& voice,
                 float attack, float release, float peak) {
    assets.clips.Register(set + "_start", GeneratedClip::Held(set + "_start", voice, Part::Attack, attack, peak));
    assets.clips.Register(set + "_loop", GeneratedClip::Held(set + "_loop", voice, Part::Loop, 2, peak));
    assets.clips.Register(set + "_end", GeneratedClip::Held(set + "_end", voice, Part::Release, release, peak));
}

void Register(engine::AssetRegistry& assets, std::shared_ptr<GeneratedClip> clip) {
    const std::string name = clip->name();
    assets.clips.Register(name, std::move(clip));
}

// Levels: every peak is set here. Loops that sound together through a drive (engine, rolling on
// every car, clicking) peak low enough to leave headroom for the horn, which stands above them;
// the mixer's limiter only has to catch the rare pile-up.
void RegisterSounds(engine::AssetRegistry& assets) {
    // A motor's hum with its traction whine on the 7th and 12th harmonics.
    RegisterSet(assets, "engine_electric", {{100}, {1, 0.5f, 0.3f, 0.1f, 0, 0, 0.3f, 0, 0, 0, 0, 0.15f}, 0, 0.4f},
                1.0f, 1.0f, 0.13f);
    RegisterSet(assets, "engine_diesel", {{45}, {1, 0.7f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f}, 0, 0.5f, 0.6f},
                1.2f, 1.2f, 0.15f);
    // Steam: admission hiss in and out, the exhaust beats in the loop.
    const GeneratedClip::Voice steam{{}, {}, 1.0f, 1, 0, 7};
    Register(assets, GeneratedClip::Held("engine_steam_start", steam, Part::Attack, 0.8f, 0.12f));
    Register(assets, GeneratedClip::Chuffs("engine_steam_loop", 4, 2, 7, 0.25f));
    Register(assets, GeneratedClip::Held("engine_steam_end", steam, Part::Release, 0.8f, 0.12f));
    // A chord blown through a pipe, and two-tone horns with a reed's rich harmonics.
    RegisterSet(assets, "whistle", {{740, 932, 1109}, {1, 0.15f}, 0.25f, 0.9f, 0, 3}, 0.3f, 0.4f, 0.32f);
    const std::vector<float> reed{1, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f};
    RegisterSet(assets, "horn_high", {{440, 554}, reed, 0.02f, 0.96f, 0, 4}, 0.2f, 0.3f, 0.36f);
    RegisterSet(assets, "horn_low", {{220, 277}, reed, 0.02f, 0.96f, 0, 5}, 0.2f, 0.3f, 0.4f);
    Register(assets, GeneratedClip::Brake(kBrakeClip, 2, 5, 0.12f));
    // Two bogies of neighbouring cars over one joint at 60 km/h; the cab plays it faster or slower
    // with the speed.
    Register(assets, GeneratedClip::Knocks(kClickingClip, {0.02f, 0.14f, 0.42f, 0.54f}, 1.2f, 0.28f));
    Register(assets, GeneratedClip::Rumble(kInsideRollingClip, 32, 2, 1.0f, 31, 0.2f));
    // The locomotive swap's coupler: a hitch and a harder crash.
    Register(assets, GeneratedClip::Knocks("coupler_hitch", {0.0f, 0.05f}, 0.8f, 0.45f));
    Register(assets, GeneratedClip::Knocks("coupler_crash", {0.0f, 0.02f, 0.04f, 0.07f}, 0.8f, 0.6f));
    // Rolling bands heard from outside, one per 10 km/h.
    for (int i = 1; i <= 5; ++i)
        Register(assets, GeneratedClip::Rumble("wheels_band" + std::to_string(i), 20.0f + 8.0f * static_cast<float>(i),
                                               2, 0.6f, 40u + static_cast<uint32_t>(i), 0.3f));
    for (int i = 1; i <= 3; ++i)
        Register(assets, GeneratedClip::Noise("radio_wave" + std::to_string(i), 30, 0.05f, true,
                                              100u + static_cast<uint32_t>(i), 0.12f));
    for (int i = 1; i <= 4; ++i)
        Register(assets, GeneratedClip::Announcement("platform_speech" + std::to_string(i),
                                                     200u + static_cast<uint32_t>(i), 0.3f));
    Register(assets, GeneratedClip::Knocks("wheel_knock", {0.003f}, 0.25f, 0.35f));
    Register(assets, GeneratedClip::Noise("car_crash", 1.5f, 0.1f, false, 300, 0.6f));
    // The level crossing's bell, rung as its light turns red.
    Register(assets, GeneratedClip::Bell("red_signal_warning", 620, 6, 0.35f, 0.3f));
    Register(assets, GeneratedClip::Chime(kPurchaseClip, {660, 990}, 0.5f, 0.35f));
    Register(assets, GeneratedClip::Chime(kPaymentClip, {880, 1320}, 0.5f, 0.35f));
    Register(assets, GeneratedClip::Noise(kSprayClip, 0.8f, 0.02f, false, 400, 0.25f));
    Register(assets, GeneratedClip::Held(kSubwayEngineClip, {{90}, {1, 0.4f, 0.2f, 0, 0, 0, 0, 0, 0.3f}},
                                         Part::Loop, 2, 0.2f));
    Register(assets, GeneratedClip::Rumble(kSubwayWheelsClip, 30, 2, 0.7f, 60, 0.2f));
    Register(assets, GeneratedClip::Doors(kSubwayDoorsClip, 0.4f));
    Register(assets, GeneratedClip::Knocks(kSwitchClickClip, {0.003f}, 0.15f, 0.25f));
}
}  // namespace

void RegisterPlaceholders(engine::AssetRegistry& assets) {
    RegisterSounds(assets);
    for (size_t i = 0; i < std::size(kMaterials); ++i) {
        // A new material is made for each sky, and the registry receives it by shared pointer, so
        // it outlives this loop.
        auto sky = std::make_shared<engine::Material>(kMaterials[i]);
        sky->SetColor("_SkyTint", kSkies[i][0]);
        sky->SetColor("_HorizonColor", kSkies[i][1]);
        sky->SetColor("_GroundColor", kSkies[i][2]);
        assets.materials.Register(kMaterials[i], sky);
    }
}

// The loop flag also decides whether the source starts by itself, so a one-shot needs an explicit
// play call from its owner.
engine::AudioSource* AddSound(engine::GameObject* go, const char* clip, bool loop) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = loop;
    s->playOnAwake = loop;
    engine::AudioClip* found = engine::Runtime::Current().assets().clips.Find(clip);
    // An unknown name is logged with the object's name, then the source is still returned with a
    // null clip, so callers can store the result without checking it.
    if (!found) engine::Log::Error(std::string("No sound named \"") + clip + "\" for " + go->name());
    s->SetClip(found);
    return s;
}

}  // namespace content

namespace content {

void PlaceInWorld(engine::AudioSource* source, float nearDistance) {
    source->spatialBlend = 1;
    source->minDistance = nearDistance;
}

}  // namespace content
