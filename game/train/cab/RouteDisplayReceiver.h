#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/settings/SettingsKeys.h"

// A destination board on a train model: shows the text the player stored in the settings
// window. It reads once, when the model is placed.
class RouteDisplayReceiver : public engine::Component {
public:
    // The stored-settings key of this board's text. Hides the object tag accessor inside this
    // class; the object's tag is still read through gameObject()->tag().
    std::string tag = SettingsKeys::ElRouteDisplay;

    void Start() override;

private:
    engine::Ref<engine::TextMesh> _boardText;
};
