/*
 * Checks the label at intervals, finds a renderer below it when there is text, and switches that
 * renderer back on if it is off.
 */
#include "game/interface/small/LabelMeshFixer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Empty text counts as blank too. The cast matters because isspace is undefined for negative char
// values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

void LabelMeshFixer::Awake() { _label = GetComponent<engine::TextMesh>(); }

void LabelMeshFixer::Update() {
    _timeSinceLastCheck += engine::Time::unscaledDeltaTime();
    if (_timeSinceLastCheck < _checkInterval) return;
    _timeSinceLastCheck = 0;

    auto* label = _label.get();
    if (!label || IsBlank(label->text)) {
        // Forgotten while blank, so the next visible text triggers a fresh search.
        _childRenderer.reset();
        return;
    }
    if (!_childRenderer) FindChildRenderer();
    if (auto* r = _childRenderer.get(); r && !r->enabled()) r->SetEnabled(true);
}

void LabelMeshFixer::FindChildRenderer() {
    auto* label = _label.get();
    if (!label) return;
    for (auto* r : label->GetComponentsInChildren<engine::Renderer>(true)) {
        // Skips a renderer on the label's own object.
        if (r->gameObject() == label->gameObject()) continue;
        _childRenderer = r;
        return;
    }
}
