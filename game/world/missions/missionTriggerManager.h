#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"

// A stay-in-zone action: while something stays in the trigger volume a percentage counts up
// over actionTime seconds; leaving pauses the count, and coming back continues it.
class missionTriggerManager : public engine::Component {
public:
    float actionTime = 10;
    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::TextLabel> progressText;
    engine::Event<> onStarted;
    engine::Event<> onFinished;
    engine::Event<> onInterrupted;
    bool doingAction = false;
    // One count for the component's whole life, so an interrupted action resumes.
    engine::Routine currientAction;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine ActionProgress();
    void ShowProgress(bool shown);
    void ClearText();
};
