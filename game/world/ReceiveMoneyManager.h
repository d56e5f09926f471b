#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// On the end-of-route screen: pays the route's reward when the screen opens.
class ReceiveMoneyManager : public engine::Component {
public:
    engine::Ref<engine::TextLabel> outp;
    void Start() override;
};
