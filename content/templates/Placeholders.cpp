/*
 * Fills the asset registry with generated sounds and four sky materials, and attaches registered
 * sounds to objects. Clips are stored under names, and the attaching function looks them up by
 * name in the current runtime, so registration has to come before any scene that adds a sound.
 * Vehicle sounds come in sets of three whose names share a stem, while the rest are single clips,
 * some of them numbered in loops.
 */
#include "content/templates/Placeholders.h"

#include <memory>
#include <string>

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

// The sounds of a clip set: a start sweep, a loop and a stop sweep.
void RegisterSet(engine::AssetRegistry& assets, const std::string& set, std::shared_ptr<GeneratedClip> loop,
                 float lowHz, float highHz) {
    // The start sweep rises from the low to the high pitch and the end sweep runs back down. The
    // suffixes are part of the names under which the clips are found.
    assets.clips.Register(set + "_start", GeneratedClip::Sweep(set + "_start", lowHz, highHz, 0.8f));
    assets.clips.Register(set + "_loop", std::move(loop));
    assets.clips.Register(set + "_end", GeneratedClip::Sweep(set + "_end", highHz, lowHz, 0.8f));
}

void RegisterSounds(engine::AssetRegistry& assets) {
    // The high pitch equals the loop's own, so the three parts join without a jump: the electric
    // engine sweeps 60 to 110, hums at 110, then falls from 110 to 60. The diesel does the same
    // with 25 and 45.
    RegisterSet(assets, "engine_electric", GeneratedClip::Hum("engine_electric_loop", 110, 2, 0.2f), 60, 110);
    RegisterSet(assets, "engine_diesel", GeneratedClip::Hum("engine_diesel_loop", 45, 2, 0.8f), 25, 45);
    RegisterSet(assets, "engine_steam", GeneratedClip::Noise("engine_steam_loop", 2, 0.6f, false, 7), 30, 60);
    // For a loop of two tones the sweep meets the first one, here 1250.
    RegisterSet(assets, "whistle", GeneratedClip::Tone("whistle_loop", {1250, 1580}, 2, true), 900, 1250);
    RegisterSet(assets, "horn_high", GeneratedClip::Tone("horn_high_loop", {440, 554}, 2, true), 330, 440);
    RegisterSet(assets, "horn_low", GeneratedClip::Tone("horn_low_loop", {220, 277}, 2, true), 165, 220);
    assets.clips.Register(kBrakeClip, GeneratedClip::Noise(kBrakeClip, 2, 0.3f, false, 5));
    assets.clips.Register(kClickingClip, GeneratedClip::Knock(kClickingClip, 1.2f, 0.18f));
    assets.clips.Register(kInsideRollingClip, GeneratedClip::Hum(kInsideRollingClip, 32, 2, 1.0f));
    // The locomotive swap's coupler: a hitch and a harder crash.
    assets.clips.Register("coupler_hitch", GeneratedClip::Knock("coupler_hitch", 0.8f, 0.05f));
    assets.clips.Register("coupler_crash", GeneratedClip::Knock("coupler_crash", 0.8f, 0.02f));
    // Single clips: rolling bands, radio channels, knocks, crashes, warnings, platform speech.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = "wheels_band" + std::to_string(i);
        // Numbering starts at 1, so the pitch climbs in steps of 8 from 28 for band 1 to 60 for
        // band 5.
        assets.clips.Register(n, GeneratedClip::Hum(n, 20.0f + 8.0f * static_cast<float>(i), 2, 0.6f));
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string n = "radio_wave" + std::to_string(i);
        // The last argument is 101 to 103 here and 201 to 204 for the speech clips, so no two of
        // them are made from the same figures.
        assets.clips.Register(n, GeneratedClip::Noise(n, 30, 0.05f, true, 100u + static_cast<uint32_t>(i)));
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string n = "platform_speech" + std::to_string(i);
        // The platform mission's speaker uses the first two of these by name, so renaming them
        // would break its lookup.
        assets.clips.Register(n, GeneratedClip::Noise(n, 3, 0.9f, true, 200u + static_cast<uint32_t>(i)));
    }
    assets.clips.Register("wheel_knock", GeneratedClip::Knock("wheel_knock", 0.2f, 0.0f));
    assets.clips.Register("car_crash", GeneratedClip::Noise("car_crash", 1.5f, 0.1f, false, 300));
    assets.clips.Register("red_signal_warning", GeneratedClip::Tone("red_signal_warning", {880, 1100}, 1, false));
    assets.clips.Register(kPurchaseClip, GeneratedClip::Chime(kPurchaseClip, 660, 990));
    assets.clips.Register(kPaymentClip, GeneratedClip::Chime(kPaymentClip, 880, 1320));
    assets.clips.Register(kSprayClip, GeneratedClip::Noise(kSprayClip, 0.8f, 0.02f, false, 400));
    assets.clips.Register(kSubwayEngineClip, GeneratedClip::Hum(kSubwayEngineClip, 90, 2, 0.3f));
    assets.clips.Register(kSubwayWheelsClip, GeneratedClip::Hum(kSubwayWheelsClip, 30, 2, 0.7f));
    assets.clips.Register(kSubwayDoorsClip, GeneratedClip::Sweep(kSubwayDoorsClip, 300, 180, 1.2f));
    assets.clips.Register(kSwitchClickClip, GeneratedClip::Knock(kSwitchClickClip, 0.15f, 0.0f));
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
