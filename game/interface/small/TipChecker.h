#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A beginner tip: shown until a scene with the last tip has started once.
class TipChecker : public engine::Component {
public:
    engine::Ref<engine::GameObject> theTip;
    bool end = false;  // this is the last tip

    void Start() override;
};
