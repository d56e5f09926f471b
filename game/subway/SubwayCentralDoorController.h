/*
 * Holds the wanted state of both door sides and the listeners it is sent to.
 */
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/subway/ISwitchDoorListener.h"

namespace SubwayMode {

// The train-wide wanted state of the left and right doors, pushed to every carriage.
class SubwayCentralDoorController : public engine::Component {
public:
    bool leftDoorsOpened = false;
    bool rightDoorsOpened = false;
    engine::Ref<engine::AudioSource> doorsAudio;

    void SwitchLeftDoors();
    void SwitchRightDoors();
    // Sends the given pair without storing it, so the two fields above keep their values.
    void UpdateDoorsStatus(bool isLeftOpen, bool isRightOpen);
    void UpdateAllDoors();
    void PlayDoorsAudio();
    void RegisterDoor(ISwitchDoorListener* listener);
    void UnregisterDoor(ISwitchDoorListener* listener);

    size_t listenerCount() const { return _doorListeners.size(); }

private:
    // SubwayDoorController adds itself in Start and must leave in OnDestroy, so that no call goes
    // to a destroyed door.
    engine::ListenerList<ISwitchDoorListener> _doorListeners;
};

}  // namespace SubwayMode
