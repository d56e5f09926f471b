/*
 * Answers yes-or-no questions about what the free drive shows and plays, by reading the live scene
 * objects at the moment of the call. Probes about the player's own train start from PlayerTrain
 * and search below it, while those about crossings, signals and world lamps search the whole
 * scene. Nothing is kept between calls, so an answer holds for that moment only. Check a name with
 * the matching IsKnown function before asking, because LightShown and SignalShows take an unlisted
 * name as their last choice.
 */
#include "content/scenario/ScenarioProbes.h"

#include <cmath>

#include "content/templates/Looks.h"
#include "content/templates/trains/CarriageFittings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/train/lights/FrontLightsManager.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/train/sound/WheelSoundManager.h"
#include "game/train/sound/WheelToRailTrigger.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/scenery/LightEnabledReceiver.h"
#include "game/world/scenery/RandomSoundsPlayer.h"
#include "game/world/scenery/TextureMaterialManager.h"
#include "game/world/traffic/BotGenerator.h"
#include "game/world/traffic/CarCrashBehaviour.h"
#include "game/world/traffic/TrafficLightController.h"
#include "game/train/cab/RadioBehaviour.h"

namespace content::probes {

namespace {

// As far as the longest far clip of the settings reaches.
constexpr float kViewDistance = 1500.0f;

// Looked up again on each call, so a probe follows the train the controller holds now. The result
// is null without a controller and may be null with one, so callers have to handle that.
engine::GameObject* PlayerTrain() {
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    return controller ? controller->GetTrain() : nullptr;
}

bool Playing(const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); }

// A null root counts as nothing found, which lets SoundPlaying pass the train on without testing
// it first.
template <class T, class F> bool AnyIn(engine::GameObject* root, F&& f) {
    if (!root) return false;
    for (T* c : root->GetComponentsInChildren<T>())
        if (f(c)) return true;
    return false;
}

template <class T, class F> bool AnyInScene(F&& f) {
    for (T* c : engine::FindObjectsOfType<T>())
        if (f(c)) return true;
    return false;
}

// Leaves under the carriage: open counts those off their built pose.
int OpenLeaves(engine::GameObject* carriage) {
    int open = 0;
    // The walk covers every transform below the given object, so the same count serves one
    // carriage in DoorsOpen and the whole train in DoorsClosed.
    for (engine::Transform* t : carriage->GetComponentsInChildren<engine::Transform>(true))
        if (IsDoorLeaf(*t->gameObject()) && !LeafIsClosed(*t->gameObject())) ++open;
    return open;
}

}  // namespace

// Not the opposite of DoorsClosed: with one carriage open and the next one shut, both answer
// false. One open leaf is enough for a carriage to count as open.
bool DoorsOpen() {
    engine::GameObject* train = PlayerTrain();
    if (!train) return false;
    auto carriages = train->GetComponentsInChildren<CentralCarriageManager>();
    // Without this test the loop below would have nothing to reject and a train with no carriages
    // would pass as open.
    if (carriages.empty()) return false;
    for (auto* c : carriages)
        if (OpenLeaves(c->gameObject()) == 0) return false;
    return true;
}

bool DoorsClosed() {
    engine::GameObject* train = PlayerTrain();
    return train && OpenLeaves(train) == 0;
}

// One carriage that disagrees, or that has no cabin light object, settles the answer as false.
// With one of three carriages lit, both CabinLights(true) and CabinLights(false) are false.
bool CabinLights(bool on) {
    engine::GameObject* train = PlayerTrain();
    if (!train) return false;
    auto carriages = train->GetComponentsInChildren<CentralCarriageManager>();
    if (carriages.empty()) return false;
    for (auto* c : carriages)
        if (!c->cabinLight || c->cabinLight->activeSelf() != on) return false;
    return true;
}

// Keep this list in step with the branches of SoundPlaying: a name added only here would be
// accepted and then never be heard.
bool IsKnownSound(const std::string& n) {
    for (const char* k : {"rolling", "knock", "brake", "clicking", "engine", "horn", "whistle", "crash", "warning",
                          "speech", "radio"})
        if (n == k) return true;
    return false;
}

// The names are tested in two groups. Those above the cab test find their sources on the train or
// in the scene and work without an audio controller; those below it read the controller's own
// sources.
bool SoundPlaying(const std::string& n) {
    engine::GameObject* train = PlayerTrain();
    auto* cab = engine::FindObjectOfType<DefaultTrainAudioController>();
    if (n == "rolling")
        return AnyIn<WheelSoundManager>(train, [](WheelSoundManager* w) {
            // A rolling loop can keep playing at zero volume, which nobody hears, so the volume
            // has to be above zero as well.
            return w->activeSource() && w->activeSource()->isPlaying() && w->activeSource()->volume() > 0;
        });
    if (n == "knock") return AnyIn<WheelToRailTrigger>(train, [](WheelToRailTrigger* w) { return Playing(w->knock); });
    if (n == "radio") return AnyIn<RadioBehaviour>(train, [](RadioBehaviour* r) { return Playing(r->audioSource); });
    if (n == "crash") return AnyInScene<CarCrashBehaviour>([](CarCrashBehaviour* c) { return Playing(c->crashSound); });
    if (n == "warning")
        return AnyInScene<TrafficLightController>([](TrafficLightController* t) { return Playing(t->redWarning); });
    if (n == "speech")
        return AnyInScene<RandomSoundsPlayer>([](RandomSoundsPlayer* r) { return Playing(r->audioSource); });
    if (!cab) return false;
    if (n == "brake") return Playing(cab->brake);
    if (n == "clicking") return Playing(cab->clickingSound);
    // The engine, the horn and the whistle have two sources apiece, and either one playing is
    // enough.
    if (n == "engine") return Playing(cab->engineAudioSource) || Playing(cab->engineAudioSourceLoop);
    if (n == "horn") return Playing(cab->tifonAudioSource) || Playing(cab->tifonAudioSourceLoop);
    if (n == "whistle") return Playing(cab->svistokAudioSource) || Playing(cab->svistokAudioSourceLoop);
    return false;
}

bool IsKnownLightMode(const std::string& m) {
    return m == "off" || m == "white" || m == "white-headlight" || m == "red-white";
}

// Compares the exact set of lamp objects, not just the wanted one, and every lamp manager on the
// train has to agree.
bool LightShown(const std::string& m) {
    engine::GameObject* train = PlayerTrain();
    if (!train) return false;
    auto lamps = train->GetComponentsInChildren<FrontLightsManager>();
    if (lamps.empty()) return false;
    auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); };
    for (auto* l : lamps) {
        bool white = shown(l->white2HeadlightOff), head = shown(l->white2HeadlightOn),
             red = shown(l->redWhiteHeadlightOn);
        // With the white lamps and the headlight object both active, "white" fails on !head and
        // "white-headlight" fails on !white, so a mixed state matches no mode.
        bool ok = m == "off" ? !white && !head && !red
                  : m == "white" ? white && !head && !red
                  : m == "white-headlight" ? !white && head && !red
                                           : !white && !head && red;
        if (!ok) return false;
    }
    return true;
}

// Distance is measured in a straight line from the train's position and the limit is exclusive: an
// object at 1499 units counts, one at exactly 1500 does not.
bool TrafficInView(bool trainsOnly) {
    engine::GameObject* train = PlayerTrain();
    if (!train) return false;
    const engine::Vector3 at = train->transform()->position();
    auto near = [&](engine::Transform* t) { return (t->position() - at).magnitude() < kViewDistance; };
    // A generator counts only while it is active in the hierarchy and has children, since without
    // them there is no train under it to see.
    bool trainNear = AnyInScene<BotGenerator>([&](BotGenerator* b) {
        return b->gameObject()->activeInHierarchy() && b->transform()->childCount() > 0 && near(b->transform());
    });
    // Crossing cars are searched only when no train is near and the caller accepts cars.
    if (trainNear || trainsOnly) return trainNear;
    return AnyInScene<CarCrashBehaviour>([&](CarCrashBehaviour* c) { return near(c->transform()); });
}

bool CrossingCarHit() {
    // A waiting car sits level at its crossing; one the train has struck is flung about.
    return AnyInScene<CarCrashBehaviour>([](CarCrashBehaviour* c) {
        // The local position is relative to the car's parent, so moving the parent through the
        // world does not look like a hit.
        engine::Vector3 p = c->transform()->localPosition();
        // The resting height is 1.1, so y may lie between 0.1 and 2.1, and x and z between -1 and
        // 1. A car at y 2.5 is 1.4 off and counts as hit; one pushed to x 0.8 does not.
        return std::fabs(p.x) > 1.0f || std::fabs(p.z) > 1.0f || std::fabs(p.y - 1.1f) > 1.0f;
    });
}

bool IsKnownAspect(const std::string& a) { return a == "red" || a == "yellow" || a == "green"; }

// Every light in the scene has to show the aspect, so one red among greens makes both "red" and
// "green" false.
bool SignalShows(const std::string& a) {
    using L = TrafficLightController::LightType;
    L want = a == "red" ? L::Red : a == "yellow" ? L::Yellow : L::Green;
    auto lights = engine::FindObjectsOfType<TrafficLightController>();
    if (lights.empty()) return false;
    for (auto* l : lights)
        if (l->lightType != want) return false;
    return true;
}

// A receiver without a Light on the same object fails the probe for both values of on.
bool WorldLamps(bool on) {
    auto lamps = engine::FindObjectsOfType<LightEnabledReceiver>();
    if (lamps.empty()) return false;
    for (auto* l : lamps) {
        auto* light = l->GetComponent<engine::Light>();
        if (!light || light->enabled() != on) return false;
    }
    return true;
}

bool IsKnownSeason(const std::string& s) { return s == "summer" || s == "autumn" || s == "winter"; }

// Goes by the name of the texture on the shared material: "winter" matches only
// "scenery_terrain_winter".
bool SeasonShown(const std::string& s) {
    engine::Material* terrain = SharedMaterial("scenery_terrain");
    engine::Texture* t = terrain->GetTexture(TextureMaterialManager::MainTex);
    return t && t->name() == "scenery_terrain_" + s;
}

}  // namespace content::probes
