#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/train/lights/FrontLightsData.h"

// The lamp switcher of one train model: shows the lamp object of the scene's head-light mode.
class FrontLightsManager : public engine::Component, public FrontLightsData::IUpdateFrontLightsListener {
public:
    // The three lamp objects of the model; all are needed.
    engine::Ref<engine::GameObject> white2HeadlightOff;
    engine::Ref<engine::GameObject> white2HeadlightOn;
    engine::Ref<engine::GameObject> redWhiteHeadlightOn;

    void Start() override;
    void OnDestroy() override;
    void OnFrontLightsModeChanged(FrontLightsData::FrontLightsMode frontLightsMode) override;

private:
    engine::Ref<FrontLightsData> _fld;
};
