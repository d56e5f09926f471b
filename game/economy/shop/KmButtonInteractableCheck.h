#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// Keeps its button locked, showing the progress towards it, until the player has driven minKM.
class KmButtonInteractableCheck : public engine::Component {
public:
    int minKM = 0;

    void Start() override;
    void CheckButtonAndLockIfNeeded();
    engine::Routine Check();

private:
    engine::Ref<engine::Button> _targetButton;
    engine::Ref<engine::TextLabel> _butText;
    int _km = 0;
};
