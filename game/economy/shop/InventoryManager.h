#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The inventory panel of a driving scene: one item panel shown at a time.
class InventoryManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<engine::GameObject>> includedItems;
    std::vector<engine::Ref<engine::Button>> includedItemButtons;
    engine::Ref<engine::GameObject> controlCanvas;
    engine::Ref<engine::GameObject> inventoryButton;

    void Start() override;

    void SelectItems(int index);
    void SelectIncludedItems(int index);
    void Clear();
    void Exit();
};
