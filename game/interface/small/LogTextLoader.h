#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// A label that shows a stored text once, when it starts; by default the last multiplayer
// disconnect cause.
class LogTextLoader : public engine::Component {
public:
    std::string tag = "NetworkErrorLog";

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::TextLabel> _title;
};
