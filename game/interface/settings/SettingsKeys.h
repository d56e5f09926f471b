#pragma once
#include <string>

// Every key of the stored settings and progress, in one place, so that a writer and its readers
// in other subsystems cannot drift apart on a spelling. Keys whose names are scene data (liveries,
// placed missions, editor save slots, a board's configured key) have no entry here.
namespace SettingsKeys {

// Settings window and scene applier.
inline constexpr const char* Time = "time";                            // int, absent 0: lighting preset index
inline constexpr const char* AutoTimeSwitch = "autoTimeSwitch";        // int, absent 0: 1 = cycle on
inline constexpr const char* Season = "season";                        // int, absent 0: 0 summer, 1 autumn, 2 winter
inline constexpr const char* Clipping = "clipping";                    // int, absent 0: far clip 250/500/1000/1500
inline constexpr const char* ShadowsMode = "shadowsMode";              // int, absent 0: 0 off, 1..3 hard at step 1..3
inline constexpr const char* MsaaMode = "msaaMode";                    // int, absent 0: 0 off, 1 2x, 2 4x
inline constexpr const char* FpsLimit = "fpsLimit";                    // int, absent 1: 30/45/60/90
inline constexpr const char* CamSensitivity = "camSensitivity";        // float, absent 1.0: 0.25..1.5
inline constexpr const char* AudioEnabled = "audioEnabled";            // int, absent 0: INVERTED, 0 = sound on
inline constexpr const char* TrafficEnabled = "trafficEnabled";        // int, absent 0: INVERTED, 0 = traffic on
inline constexpr const char* TrafficLightsEnabled = "trafficLightsEnabled";  // int, absent 0: INVERTED
inline constexpr const char* PlatformsType = "platformsType";          // int, absent 0: 0 any, 1 low, 2 high
inline constexpr const char* SavedRoute = "savedRoute";                // int, absent 0: index into the routes
inline constexpr const char* Lang = "lang";                            // int, absent 0: 0 en, 1 ru, 2 uk
inline constexpr const char* FirstLaunchDone = "FirstLaunchDone";      // int, presence only
inline constexpr const char* Beginner = "beginner";                    // int, absent 0: 0 = tips shown
inline constexpr const char* ElRouteDisplay = "elRouteDisplay";        // text: boards of the first kind
inline constexpr const char* TrainRouteDisplay = "trainRouteDisplay";  // text: boards of the second kind

// Progress.
inline constexpr const char* Km = "km";        // int: distance driven, the unlock currency
inline constexpr const char* Coins = "coins";  // int: coin balance
inline constexpr const char* Skin = "skin";    // int: selected character skin id
inline constexpr const char* SkinPrefix = "sk";          // followed by 1..18: skin owned
inline constexpr const char* ItemPrefix = "item";        // followed by 1..10: item owned
inline constexpr const char* MissionPrefix = "mission";  // followed by 1 onwards: mission done

// Account and multiplayer.
inline constexpr const char* User = "user";                          // text, stored encrypted
inline constexpr const char* Password = "password";                  // text, stored encrypted
inline constexpr const char* NetworkErrorLog = "NetworkErrorLog";    // text: last disconnect cause

inline std::string SkinKey(int n) { return SkinPrefix + std::to_string(n); }
inline std::string ItemKey(int n) { return ItemPrefix + std::to_string(n); }
inline std::string MissionKey(int n) { return MissionPrefix + std::to_string(n); }

// Values read when a key is absent, where they are not the type's zero.
inline constexpr int FpsLimitAbsent = 1;
inline constexpr float CamSensitivityAbsent = 1.0f;

}  // namespace SettingsKeys
