#pragma once
#include "engine/core/Event.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"

// Notices a lost connection to the room service, stores its cause under "NetworkErrorLog" for
// the menu to show later, and tells the scene once.
class MultiPlayerConnectionTracker : public engine::NetworkCallbacksComponent {
public:
    engine::Event<> connectionLost;

    void Update() override;
    void OnDisconnected(engine::DisconnectCause cause) override;
    bool isConnected() const { return _isConnected; }

private:
    bool _isConnected = true;
};
