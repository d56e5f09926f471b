/*
 * Builds a hidden inventory window and the button on the driving controls that opens it. One pass
 * over the item ids makes a button and a caption for each item and files them under the manager's
 * included or other items, so a press reaches the manager with an index into the matching list.
 * Opening hides the driving controls and shows the window; the way back runs through the manager's
 * Exit.
 */
#include "content/scenes/parts/Inventory.h"

#include <string>

#include "content/scenes/shop/ShopScene.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/shop/InteractableButtonChecker.h"
#include "game/economy/shop/InventoryManager.h"

namespace content {

void BuildInventory(engine::Transform* canvas, engine::GameObject* controlCanvas) {
    engine::GameObject* window = ui::Window("Inventory", canvas, {0, 0}, {1100, 600});
    auto* panel = window->GetComponent<engine::RectTransform>();
    auto* inventory = panel->gameObject()->AddComponent<InventoryManager>();
    inventory->controlCanvas = controlCanvas;
    for (int n = 1; n <= Cloud::Service::ItemsAmount; ++n) {
        std::string id = std::to_string(n);
        // Five buttons to a row, filled left to right: item 7 gets column 1, row 1 and stands at
        // (-220, 130).
        int col = (n - 1) % 5, row = (n - 1) / 5;
        auto* b = ui::Button("InventoryItem " + id, panel->transform(),
                             {-440.0f + 220.0f * static_cast<float>(col), 220.0f - 90.0f * static_cast<float>(row)},
                             {200, 70}, "Item " + id);
        // The captions all share one spot under the grid, so they start hidden and only one should
        // show at a time.
        auto* shown = ui::Label("ItemInHand " + id, panel->transform(), {0, -150}, {600, 80}, "Item " + id);
        shown->gameObject()->SetActive(false);
        if (n <= kIncludedItems) {
            inventory->includedItems.emplace_back(shown->gameObject());
            inventory->includedItemButtons.emplace_back(b);
            b->AddClickListener([inventory](int i) { inventory->SelectIncludedItems(i); }, n - 1, inventory);
        } else {
            inventory->items.emplace_back(shown->gameObject());
            // The tag keeps the item's overall number, while the click index below restarts at 0
            // for the first item past the included ones, matching its place in `items`.
            b->gameObject()->AddComponent<InteractableButtonChecker>()->tag = "item" + id;
            b->AddClickListener([inventory](int i) { inventory->SelectItems(i); }, n - 1 - kIncludedItems, inventory);
        }
    }
    auto* exit = ui::Button("InventoryExit", panel->transform(), {0, -250}, {200, 60}, "Back");
    exit->onClick.AddListener([inventory] { inventory->Exit(); }, inventory);
    panel->gameObject()->SetActive(false);

    auto* open = ui::Button("InventoryButton", controlCanvas->transform(), {320, 290}, {80, 80}, "");
    ui::AddIcon(open, "bag");
    inventory->inventoryButton = open->gameObject();
    engine::GameObject* panelObject = panel->gameObject();
    engine::GameObject* openObject = open->gameObject();
    open->onClick.AddListener(
        [panelObject, openObject, controlCanvas] {
            controlCanvas->SetActive(false);
            // The button sits on the controls but is switched off itself as well, so turning the
            // controls back on does not bring it back; the manager holds it as inventoryButton.
            openObject->SetActive(false);
            panelObject->SetActive(true);
        },
        panelObject);
}

}  // namespace content
