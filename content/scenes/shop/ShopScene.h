#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The coin shop: distance, skins with a 3D preview, items, the advert reward and the liveries.
constexpr const char* kShopScene = "Shop";

// What the scene sells; the e2e tests and the scenario read the same figures.
constexpr int kShopKmPrice = 100;
constexpr int kShopKmReward = 10;
// Skin 1 and items 1 and 2 are every player's from the start.
constexpr int kIncludedItems = 2;
int ShopSkinPrice(int skin);
int ShopItemPrice(int item);

void RegisterShopScene(engine::Runtime& rt);

}  // namespace content
