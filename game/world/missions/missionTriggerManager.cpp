#include "game/world/missions/missionTriggerManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

void missionTriggerManager::Start() { currientAction = ActionProgress(); }

void missionTriggerManager::OnTriggerEnter(engine::Collider&) {
    // A volume may report an entry before this component's Start in the same step.
    if (!currientAction.valid()) currientAction = ActionProgress();
    onStarted.Invoke();
    ShowProgress(true);
    doingAction = true;
    engine::Log::Info("action started");
    StartRoutine(currientAction);
}

void missionTriggerManager::OnTriggerExit(engine::Collider&) {
    if (!doingAction) return;
    ClearText();
    onInterrupted.Invoke();
    engine::Log::Info("action interrupted");
    ShowProgress(false);
    doingAction = false;
    StopRoutine(currientAction);
}

engine::Routine missionTriggerManager::ActionProgress() {
    for (int i = 0; i <= 100 && progressText; ++i) {
        progressText->SetText(std::to_string(i) + " %");
        // A broken duration from the scene would stall the count forever; treat it as none.
        float step = actionTime / 100.0f;
        if (!std::isfinite(step) || step < 0) step = 0;
        co_await engine::Seconds(step);
    }
    ClearText();
    onFinished.Invoke();
    ShowProgress(false);
    doingAction = false;
    engine::Log::Info("action finished");
}

void missionTriggerManager::ShowProgress(bool shown) {
    if (auto* p = progress.get()) p->SetActive(shown);
}

void missionTriggerManager::ClearText() {
    if (auto* t = progressText.get()) t->SetText("");
}
