/*
 * Switches between the panels of two lists: a selection hides the panels of both, then shows the
 * one at the given index.
 */
#include "game/economy/shop/InventoryManager.h"

#include <string>

#include "engine/core/Log.h"

namespace {
// A bad index is logged and shows nothing; as the callers clear first, no panel is left visible.
void ShowOne(const std::vector<engine::Ref<engine::GameObject>>& panels, int index) {
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        engine::Log::Warning("InventoryManager: no panel " + std::to_string(index));
        return;
    }
    if (auto* p = panels[static_cast<size_t>(index)].get()) p->SetActive(true);
}
}  // namespace

void InventoryManager::Start() {
    for (auto& b : includedItemButtons)
        if (auto* button = b.get()) button->SetInteractable(true);
}

void InventoryManager::Clear() {
    for (auto* list : {&items, &includedItems})
        for (auto& p : *list)
            if (auto* panel = p.get()) panel->SetActive(false);
}

void InventoryManager::SelectItems(int index) {
    Clear();
    ShowOne(items, index);
}

void InventoryManager::SelectIncludedItems(int index) {
    Clear();
    ShowOne(includedItems, index);
}

// Does not call Clear, so the last selected panel keeps its own active flag while this object is
// hidden.
void InventoryManager::Exit() {
    if (auto* c = controlCanvas.get()) c->SetActive(true);
    if (auto* b = inventoryButton.get()) b->SetActive(true);
    gameObject()->SetActive(false);
}
