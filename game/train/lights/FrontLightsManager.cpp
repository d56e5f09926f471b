/*
 * Switches a train model's three lamp objects to match the scene's head-light mode, turning on at
 * most one of them. Start finds the FrontLightsData and registers with it, which delivers a valid
 * current mode straight away; later modes arrive through the same callback until OnDestroy
 * unregisters.
 */
#include "game/train/lights/FrontLightsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& lamp, bool on) {
    // A missing lamp is skipped, so the other two still switch.
    if (auto* go = lamp.get()) go->SetActive(on);
}
}  // namespace

void FrontLightsManager::Start() {
    if (!white2HeadlightOff || !white2HeadlightOn || !redWhiteHeadlightOn)
        engine::Log::Warning("FrontLightsManager on " + gameObject()->name() +
                             " is missing a lamp object; that lamp stays as it is");
    _fld = engine::Ref<FrontLightsData>(engine::FindObjectOfType<FrontLightsData>());
    if (!_fld) {
        engine::Log::Warning("FrontLightsManager on " + gameObject()->name() +
                             " found no FrontLightsData in the scene");
        return;
    }
    _fld->RegisterUpdateFrontLightsListener(this);
}

void FrontLightsManager::OnDestroy() {
    // The reference is empty when Start found no data object, and then there is nothing to undo.
    if (auto* fld = _fld.get()) fld->UnregisterUpdateFrontLightsListener(this);
}

void FrontLightsManager::OnFrontLightsModeChanged(FrontLightsData::FrontLightsMode frontLightsMode) {
    using Mode = FrontLightsData::FrontLightsMode;
    // Each case sets all three lamps, so the result does not depend on the mode shown before.
    switch (frontLightsMode) {
        case Mode::Off:
            Show(white2HeadlightOn, false);
            Show(white2HeadlightOff, false);
            Show(redWhiteHeadlightOn, false);
            break;
        case Mode::White2HeadlightOff:
            Show(white2HeadlightOn, false);
            Show(white2HeadlightOff, true);
            Show(redWhiteHeadlightOn, false);
            break;
        case Mode::White2HeadlightOn:
            Show(white2HeadlightOn, true);
            Show(white2HeadlightOff, false);
            Show(redWhiteHeadlightOn, false);
            break;
        case Mode::RedWhiteHeadlightOn:
            Show(white2HeadlightOn, false);
            Show(white2HeadlightOff, false);
            Show(redWhiteHeadlightOn, true);
            break;
        default:
            break;
    }
}
