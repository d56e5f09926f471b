/*
 * Walks from an object up to the root, folding each enabled group into one result: nested alphas
 * of 0.5 and 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::For(const GameObject& go) {
    Effective e;
    for (Transform* t = go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Breaking waits until this object's remaining groups are folded in too.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
