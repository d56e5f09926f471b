#pragma once

// What the rolling sound needs of the traffic train and of the room components in "MPscene".
// Those components implement these, so the sounds depend on no traffic or room code and are
// found by a lookup by type like any other component.
namespace TrainSoundLinks {

// The neighbouring-track traffic train: its movement along its own z per physics step.
class ITrafficTrainSpeed {
public:
    virtual ~ITrafficTrainSpeed() = default;
    virtual float GetTrafficSpeed() const = 0;
};

// The room's global sync: whether the local avatar rides in the shared train.
class IRoomPlayerPlacement {
public:
    virtual ~IRoomPlayerPlacement() = default;
    virtual bool IsMinePlayerInTrain() const = 0;
};

// The room's train receiver: the shared train's speed as last received.
class IRoomTrainSpeed {
public:
    virtual ~IRoomTrainSpeed() = default;
    virtual float GetReceivedSpeed() const = 0;
};

}  // namespace TrainSoundLinks
