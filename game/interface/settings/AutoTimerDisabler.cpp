#include "game/interface/settings/AutoTimerDisabler.h"

#include "engine/core/GameObject.h"

namespace UISettingsWindow {

void AutoTimerDisabler::OnEnable() { Invoke("DisableObject", [this] { DisableObject(); }, disableTimeSeconds); }

// Hidden early: the pending call belongs to that showing and must not cut a later one short.
void AutoTimerDisabler::OnDisable() { CancelInvoke("DisableObject"); }

void AutoTimerDisabler::DisableObject() { gameObject()->SetActive(false); }

}  // namespace UISettingsWindow
