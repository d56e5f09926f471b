#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// A text that pulses: the label's alpha follows a running sum of a sine, one term per physics step.
class TextHighlighter : public engine::Component {
public:
    float speed = 0;  // phase advance per physics step, radians
    float amplitude = 0;

    void Awake() override;
    void FixedUpdate() override;

    void SetTextOpacity(float alpha);

    float textAlpha() const { return _textAlpha; }
    float phase() const { return _time; }
    // Past this the phase restarts at 0 and the label shows fully for that one step.
    static constexpr float PhaseLimit = 1000000.0f;

private:
    engine::Ref<engine::TextLabel> _t;
    float _textAlpha = 1;
    float _time = 0;
};
