/*
 * Each physics step subtracts a scaled sine from a running alpha.
 */
#include "game/interface/small/TextHighlighter.h"

#include <cmath>

void TextHighlighter::Awake() { _t = GetComponent<engine::TextLabel>(); }

void TextHighlighter::FixedUpdate() {
    _time += speed;
    if (_time > PhaseLimit) {
        _time = 0;
        // Leaves _textAlpha alone, so the next step continues the old sum.
        SetTextOpacity(1);
        return;
    }
    _textAlpha -= std::sin(_time) * amplitude;
    SetTextOpacity(_textAlpha);
}

void TextHighlighter::SetTextOpacity(float alpha) {
    if (auto* label = _t.get()) label->color.a = alpha;
}
