#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows a mission's marker once the mission has been paid (its stored flag is 1).
class completeMarkerController : public engine::Component {
public:
    std::string missionId;
    engine::Ref<engine::GameObject> marker;

    void Start() override;
};
