#pragma once

// What the rolling sound needs of the traffic train. The traffic train implements this, so the
// sounds depend on no traffic code and find it through the hierarchy like any other component.
// What they need of the room lives in game/multiplayer/RoomLinks.h.
namespace TrainSoundLinks {

// The neighbouring-track traffic train: its movement along its own z per physics step.
class ITrafficTrainSpeed {
public:
    virtual ~ITrafficTrainSpeed() = default;
    virtual float GetTrafficSpeed() const = 0;
};

}  // namespace TrainSoundLinks
