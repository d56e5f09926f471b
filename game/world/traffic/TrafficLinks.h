#pragma once

// What a level-crossing vehicle needs of the room's shared train in "MPscene". The room train
// controller implements this, so traffic code depends on no room code and finds it by a lookup
// by type like any other component.
namespace TrafficLinks {

class IRoomTrainCollision {
public:
    virtual ~IRoomTrainCollision() = default;
    // The shared train's speed per physics step (negative in the driving direction).
    virtual float GetCurrentSpeed() const = 0;
    // Scales the shared speed after a hit; only the room's admin acts on it.
    virtual void ApplyCollisionSlowdown(float multiplier) = 0;
};

}  // namespace TrafficLinks
