#pragma once
#include <string>

namespace content::probes {

// What a player of the free drive would see or hear, read from the scene of the current
// runtime. Each answers false when the scene lacks what it looks at.

// Every carriage of the player's train shows an open leaf / no leaf of the train is open.
bool DoorsOpen();
bool DoorsClosed();
// Every carriage of the player's train shows its cabin light (on) / none does (off).
bool CabinLights(bool on);
// A named sound of the player's train or its surroundings is playing: "rolling", "knock",
// "brake", "clicking", "engine", "horn", "whistle", "crash", "warning", "speech", "radio".
bool IsKnownSound(const std::string& name);
bool SoundPlaying(const std::string& name);
// The lamps shown on the player's train: "off", "white", "white-headlight", "red-white".
bool IsKnownLightMode(const std::string& mode);
bool LightShown(const std::string& mode);
// A traffic train or a crossing car within sight of the player's train (trainsOnly: a train).
bool TrafficInView(bool trainsOnly);
// A crossing car has been thrown off its place.
bool CrossingCarHit();
// The traffic light of the loaded chunk shows "red", "yellow" or "green".
bool IsKnownAspect(const std::string& aspect);
bool SignalShows(const std::string& aspect);
// The world lamps of the loaded chunk burn (true) or are all dark (false).
bool WorldLamps(bool on);
// The shared terrain material wears this season's texture: "summer", "autumn", "winter".
bool IsKnownSeason(const std::string& season);
bool SeasonShown(const std::string& season);

}  // namespace content::probes
