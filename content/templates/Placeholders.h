#pragma once
#include "engine/core/AssetRegistry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace content {

// The cab's condition loops: the brake, the clicking while moving, the rolling heard inside.
inline constexpr const char* kBrakeClip = "brake_loop";
inline constexpr const char* kClickingClip = "clicking_loop";
inline constexpr const char* kInsideRollingClip = "wheels_inside_loop";
// The shop's purchase chime and paint spray, the stop payment's chime; the subway's drive, rolling, doors and switch click.
inline constexpr const char* kPurchaseClip = "purchase_chime";
inline constexpr const char* kPaymentClip = "payment_chime";  // coins paid at a station stop
inline constexpr const char* kSprayClip = "paint_spray";
inline constexpr const char* kSubwayEngineClip = "subway_engine_loop";
inline constexpr const char* kSubwayWheelsClip = "subway_wheels_loop";
inline constexpr const char* kSubwayDoorsClip = "subway_doors";
inline constexpr const char* kSwitchClickClip = "switch_click";

// Sounds made in code and sky materials under the names the catalogue and the templates use
// (engine, horn and whistle sets, the cab's condition loops, coupler, rolling bands, radio,
// knocks, crash, warning and platform speech); assets registered later under the same name
// replace these.
void RegisterPlaceholders(engine::AssetRegistry& assets);

// A sound source on go with the registered clip: a loop plays whenever the source is enabled, a
// single sound waits for Play. A clip name nobody registered is an error line, not a silent source.
engine::AudioSource* AddSound(engine::GameObject* go, const char* clip, bool loop);

// Makes source a sound of its place in the world: at full level within nearDistance of the
// listener, quieter the farther it is. Sounds left as they are play the same everywhere.
void PlaceInWorld(engine::AudioSource* source, float nearDistance);

}  // namespace content
