#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole interface subtree. Nested groups multiply their alpha and combine
// their flags, unless a group ignores the groups above it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups over an object (itself included).
    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effective For(const GameObject& go);
};

}  // namespace engine
