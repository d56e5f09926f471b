#pragma once

// The room's fixed track: every chunk template is one chunk long, so the shared train is moved
// back from the far bound to the restart point at each chunk change.
namespace RoomTrack {

inline constexpr float kFarBoundZ = -3875.5f;
inline constexpr float kRestartZ = 4000.0f;
// A position from a peer outside this band is no position the admin can have sent: the train
// never gets further than one step past either end.
inline constexpr float kMinZ = kFarBoundZ - 1000.0f;
inline constexpr float kMaxZ = kRestartZ + 1000.0f;
// Far above any catalogue train's top speed (world units per physics step, negative forward).
inline constexpr float kFastestSpeed = -50.0f;

inline bool IsValidPosition(float z) { return z >= kMinZ && z <= kMaxZ; }  // false for NaN too
inline bool IsValidSpeed(float v) { return v >= kFastestSpeed && v <= 0.0f; }

}  // namespace RoomTrack
