/*
 * Builds the shop scene: a top bar with distance and coins, four tabs of which one is shown, and
 * two 3D preview stages. Build makes the ShopManager and the viewers first, because the tab
 * builders fill the manager's fields and bind buttons to the viewers. Skins, items and paints each
 * put a component of their own on their button, holding what that entry needs. A preview's light,
 * camera and overlay sit under its stage and are hidden with it, while the viewer component lives
 * on a separate object. RegisterShopScene hands Build to the scene manager.
 */
#include "content/scenes/shop/ShopScene.h"

#include <string>
#include <vector>

#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/parts/SceneTransition.h"
#include "content/templates/Placeholders.h"
#include "content/templates/trains/Liveries.h"
#include "content/ui/DisplayNames.h"
#include "content/ui/TrainPictures.h"
#include "content/ui/ScrollList.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/liveries/LiveryShopManager.h"
#include "game/economy/liveries/LiveryViewer.h"
#include "game/economy/progress/StatsMonitor.h"
#include "game/economy/shop/GetRewardForAdWatch.h"
#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/ShopManager.h"
#include "game/economy/shop/SkinData.h"
#include "game/economy/shop/SkinViewer.h"

namespace content {

int ShopSkinPrice(int skin) { return 50 * skin; }
int ShopItemPrice(int item) { return 30 * item; }

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

GameObject* Coin(Transform* parent, Vector2 at) { return ui::Picture("Coin", parent, at, {30, 30}, "coin")->gameObject(); }

// A number the game writes, with its unit read beside it: the number ends where the unit begins.
engine::TextLabel* WithUnit(engine::TextLabel* number, const std::string& unit) {
    // Splits the label's box in two. A label at x -250 and 320 wide becomes 160 wide at -328,
    // ending at -248; the unit starts at -244 and is 156 wide. The number is aligned right and the
    // unit left, so they meet in the middle however many digits there are.
    auto* rt = number->rectTransform();
    const Vector2 at = rt->anchoredPosition(), size = rt->sizeDelta();
    number->alignment = engine::TextAnchor::MiddleRight;
    rt->SetSizeDelta({size.x * 0.5f, size.y});
    rt->SetAnchoredPosition({at.x - size.x * 0.25f + 2, at.y});
    // Holds to the end of the function and so reaches the unit label alone; the number already
    // exists and has its alignment set directly.
    ui::StyleScope left;
    left->labelAlignment = engine::TextAnchor::MiddleLeft;
    ui::Label(number->gameObject()->name() + "Unit", number->transform()->parent(), {at.x + size.x * 0.25f + 4, at.y},
              {size.x * 0.5f - 4, size.y}, unit);
    return number;
}

// A message window with its text and a close button.
GameObject* Window(const std::string& name, Transform* canvas, const std::string& text, engine::TextLabel** label) {
    // label may be null when the caller has no need to change the text; otherwise it receives the
    // text label. The window is returned hidden and its OK button merely hides it again, so it can
    // be shown repeatedly.
    GameObject* go = ui::Window(name, canvas, {0, 0}, {700, 300});
    auto* t = ui::Label("Text", go->transform(), {0, 40}, {640, 120}, text);
    if (label) *label = t;
    auto* close = ui::Button("Close" + name, go->transform(), {0, -100}, {200, 60}, "OK");
    close->onClick.AddListener([go] { go->SetActive(false); }, go);
    go->SetActive(false);
    return go;
}

void BuildDistanceTab(Transform* tab, ShopManager* shop) {
    auto* buy = ui::Button("BuyKm", tab, {-250, 100}, {320, 90}, "");
    shop->buyKmButton = buy;
    shop->kmPriceText = ui::CaptionOf(buy);
    shop->buyKmButtonCoinIcon = Coin(buy->transform(), {120, 0});
    shop->kmRewardAfterPurchaseText = WithUnit(ui::Label("KmReward", tab, {-250, 10}, {320, 50}, ""), "km");
    shop->onPurchaseResultSound = AddSound(buy->gameObject(), kPurchaseClip, false);

    auto* ad = ui::Button("WatchAd", tab, {250, 100}, {320, 90}, "+15 km");
    auto* reward = ad->gameObject()->AddComponent<GetRewardForAdWatch>();
    reward->logT = ui::Label("AdStatus", tab, {250, 10}, {420, 50}, "");
    // WithUnit returns the number's label, so what is written to reward->km replaces the digits
    // and leaves the "km" beside them.
    reward->km = WithUnit(ui::Label("AdKm", tab, {250, -40}, {320, 50}, ""), "km");
    // The distance also changes by a purchase on the same tab; the entry itself only writes it
    // after an advert.
    GameObject::Create("AdKmStats", tab)->AddComponent<StatsMonitor>()->km = reward->km;
    reward->onPur = AddSound(ad->gameObject(), kPurchaseClip, false);
    ad->onClick.AddListener([reward] { reward->GetMore(); }, reward);
}

// The avatar's skin models for the preview, one per skin id, under a turntable.
// The previews' stages stand in no world, so they carry their own key light from above and beside
// the camera: without it a model is lit by the ambient alone and its sides read as one flat shade.
void StageLight(Transform* stage, engine::Vector3 euler) {
    // As a child of the stage the light goes on and off with it, so a hidden preview does not
    // light anything else.
    auto* go = GameObject::Create("StageLight", stage);
    go->transform()->SetLocalEulerAngles(euler);
    auto* light = go->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.0f;
    light->shadows = engine::LightShadows::None;
}

// The viewer is not placed under the stage, so it stays active and can take a press on a View
// button while the stage is off.
SkinViewer* BuildSkinViewer(engine::Canvas* shopCanvas) {
    auto* stage = GameObject::Create("SkinViewerStage");
    auto* viewer = GameObject::Create("SkinViewer")->AddComponent<SkinViewer>();
    viewer->mainShop = shopCanvas;
    viewer->skinViewerObj = stage;
    StageLight(stage->transform(), {40, 30, 0});
    auto* turntable = GameObject::Create("DemoPlayer", stage->transform());
    viewer->demoPlayerTransform = turntable->transform();
    auto* models = GameObject::Create("Skins", turntable->transform());
    viewer->mpm = models->transform();
    auto& materials = engine::Runtime::Current().assets().materials;
    // Runs from 0 to SkinsAmount inclusive, one model more than the skins tab lists, so a model's
    // position among the children equals its skin id. Starting at 1 would shift them all by one.
    for (int id = 0; id <= Cloud::Service::SkinsAmount; ++id) {
        auto* skin = GameObject::Create("SkinModel " + std::to_string(id), models->transform());
        skin->transform()->SetLocalPosition({0, 0.9f, 0});
        auto* r = skin->AddComponent<engine::Renderer>();
        r->mesh = engine::Mesh::Box({0.5f, 1.8f, 0.3f});
        std::string name = "skin_" + std::to_string(id);
        // An already registered material is used as it is; the plain colour is a fallback for a
        // missing one. It runs from blue at id 0, {0, 0.4, 1}, to red at the last id, {1, 0.4, 0},
        // and the float casts keep the division from being cut down to 0.
        if (!materials.Has(name)) {
            auto m = std::make_shared<engine::Material>(name);
            float shade = static_cast<float>(id) / static_cast<float>(Cloud::Service::SkinsAmount);
            m->SetColor("_Color", {shade, 0.4f, 1 - shade, 1});
            materials.Register(name, m);
        }
        r->SetSharedMaterial(materials.Find(name));
        skin->SetActive(false);
    }
    auto* cam = GameObject::Create("SkinCamera", stage->transform());
    cam->transform()->SetLocalPosition({0, 1.2f, -3});
    cam->AddComponent<engine::Camera>();
    engine::Transform* overlay = ui::Canvas("SkinViewerCanvas")->transform();
    // The canvas is made on its own and then moved under the stage, so the Back button disappears
    // with the preview.
    overlay->SetParent(stage->transform());
    auto* close = ui::Button("CloseSkinViewer", overlay, {540, 300}, {160, 60}, "Back");
    close->onClick.AddListener([viewer] { viewer->CloseSkinViewer(); }, viewer);
    stage->SetActive(false);
    return viewer;
}

// A grid on a tab that scrolls once it holds more rows than the tab shows. The items keep the
// places they would have on the tab itself.
ui::ScrollList TabList(Transform* tab) {
    // The panel is centred and 520 tall, so its top edge is at 260. The height sums in the skin
    // and item tabs start from that number and must change with it.
    return ui::MakeScrollList(ui::Panel("List", tab, {0, 0}, {1280, 520}),
                              CustomScrollView::CustomGridScroller::ScrollAxis::Vertical);
}

void BuildSkinsTab(Transform* tabRoot, SkinViewer* viewer) {
    const ui::ScrollList list = TabList(tabRoot);
    Transform* tab = list.content->transform();
    for (int id = 1; id <= Cloud::Service::SkinsAmount; ++id) {
        // Ids start at 1, so one is taken off before the split into six columns: id 8 gives column
        // 1, row 1, at x -315, y 30.
        int col = (id - 1) % 6, row = (id - 1) / 6;
        Vector2 at{-525.0f + 210.0f * static_cast<float>(col), 180.0f - 150.0f * static_cast<float>(row)};
        auto* b = ui::Button("Skin " + std::to_string(id), tab, at, {190, 60}, "");
        auto* entry = b->gameObject()->AddComponent<SkinData>();
        entry->id = id;
        entry->tag = "sk" + std::to_string(id);
        entry->price = ShopSkinPrice(id);
        entry->isIncluded = id == 1;
        entry->buttonPurchase = b;
        entry->priceText = ui::CaptionOf(b);
        // The skin every player has is never priced, so it has no coin to show beside "Select".
        if (!entry->isIncluded) entry->iconCoin = Coin(b->transform(), {75, 0});
        entry->onPurchaseSuccessfulSound = AddSound(b->gameObject(), kPurchaseClip, false);
        auto* view = ui::Button("ViewSkin " + std::to_string(id), tab, {at.x, at.y - 55}, {190, 40}, "View");
        view->AddClickListener([viewer](int skin) { viewer->OnSkinPressed(skin); }, id, viewer);
    }
    // From the list's top to below the last row's view buttons.
    const int rows = (Cloud::Service::SkinsAmount + 5) / 6;
    // 80 down to the first row's centre, 150 for each further row, 75 to the foot of the view
    // button and 20 to spare. Three rows need 475 and fit in 520; four need 625 and scroll. The
    // row count is rounded up, so 7 skins make 2 rows.
    ui::FitScrollList(list, 260.0f - 180.0f + 150.0f * static_cast<float>(rows - 1) + 75.0f + 20.0f);
}

void BuildItemsTab(Transform* tabRoot) {
    const ui::ScrollList list = TabList(tabRoot);
    Transform* tab = list.content->transform();
    for (int n = 1; n <= Cloud::Service::ItemsAmount; ++n) {
        int col = (n - 1) % 5, row = (n - 1) / 5;
        Vector2 at{-480.0f + 240.0f * static_cast<float>(col), 150.0f - 160.0f * static_cast<float>(row)};
        ui::Label("ItemName " + std::to_string(n), tab, {at.x, at.y + 50}, {220, 40}, "Item " + std::to_string(n));
        auto* b = ui::Button("Item " + std::to_string(n), tab, at, {220, 60}, "");
        auto* entry = b->gameObject()->AddComponent<ItemData>();
        entry->tag = "item" + std::to_string(n);
        entry->price = ShopItemPrice(n);
        entry->isIncluded = n <= kIncludedItems;
        entry->buttonPurchase = b;
        entry->priceText = ui::CaptionOf(b);
        entry->iconCoin = Coin(b->transform(), {90, 0});
        entry->onPur = AddSound(b->gameObject(), kPurchaseClip, false);
    }
    // From the list's top to below the last row's buttons.
    const int rows = (Cloud::Service::ItemsAmount + 4) / 5;
    // Same kind of sum as for the skins: 110 to the first row's centre, 160 for each further row,
    // 30 to the button's foot and 20 to spare, so three rows take 480 and four take 640.
    ui::FitScrollList(list, 260.0f - 150.0f + 160.0f * static_cast<float>(rows - 1) + 30.0f + 20.0f);
}

LiveryViewer* BuildLiveryViewer(engine::Canvas* shopCanvas) {
    auto* stage = GameObject::Create("LiveryViewerStage");
    auto* viewer = GameObject::Create("LiveryViewer")->AddComponent<LiveryViewer>();
    viewer->shopCanvas = shopCanvas;
    viewer->liveryLoader = stage;
    viewer->locomotiveLoader = GameObject::Create("LocomotiveLoader", stage->transform())->transform();
    StageLight(stage->transform(), {45, -120, 0});
    auto* rig = GameObject::Create("CameraRig", stage->transform());
    // Offset and tilt are on the rig, so the camera under it starts at local zero. The viewer is
    // given the camera's transform, not the rig's, and can move it without disturbing the starting
    // view.
    rig->transform()->SetLocalPosition({6, 3, 0});
    rig->transform()->SetLocalEulerAngles({10, -90, 0});
    auto* cam = GameObject::Create("LiveryCamera", rig->transform());
    cam->AddComponent<engine::Camera>();
    viewer->cameraTransform = cam->transform();
    engine::Transform* overlay = ui::Canvas("LiveryViewerCanvas")->transform();
    overlay->SetParent(stage->transform());
    auto* close = ui::Button("CloseLiveryViewer", overlay, {540, 300}, {160, 60}, "Back");
    close->onClick.AddListener([viewer] { viewer->CloseViewer(); }, viewer);
    stage->SetActive(false);
    return viewer;
}

// One row per repaintable train: its paint buttons, each with a picture of the locomotive in that
// paint, and a preview of each look.
void BuildLiveriesTab(Transform* tab, LiveryViewer* viewer) {
    float y = 260;
    for (const auto* train : SO::Catalogue::Current().trains.AllTrains) {
        // Skipped trains take no row, as y moves only at the loop's end. The Prefab test also
        // guards the read of its name on the next line.
        if (!train || !train->Repaintable || !train->Prefab) continue;
        const std::string family = train->Prefab->name;
        const engine::Template* loco = train->Prefab;
        ui::Label("Family " + family, tab, {-515, y}, {230, 50}, ui::TrainName(*train));
        for (int n = 1; n <= kLiveriesPerFamily; ++n) {
            std::string suffix = family + " " + std::to_string(n);
            auto* paint = ui::Button("Paint " + suffix, tab, {-310.0f + 190.0f * static_cast<float>(n - 1), y},
                                     {180, 50}, "");
            auto* entry = paint->gameObject()->AddComponent<LiveryShopManager>();
            entry->liveryTag = LiveryTag(family);
            entry->liveryId = n;
            entry->buttonText = ui::CaptionOf(paint);
            entry->spraySound = AddSound(paint->gameObject(), kSprayClip, false);
            paint->onClick.AddListener([entry] { entry->OnPaintPresed(); }, entry);
            ui::AddPicture(paint, ui::TrainPicture(family, LiveryTemplateName(family, n)), ui::ImagePlace::Left);
        }
        // Starts at 0, unlike the paint loop, so there is one more look than paints: look 0 has no
        // paint button and is captioned plain "View".
        for (int n = 0; n <= kLiveriesPerFamily; ++n) {
            auto* view = ui::Button("ViewLivery " + family + " " + std::to_string(n), tab,
                                    {220.0f + 110.0f * static_cast<float>(n), y}, {100, 50},
                                    n == 0 ? "View" : "View " + std::to_string(n));
            view->AddClickListener(
                [viewer, loco](int look) {
                    // One viewer serves all the rows, so the row's own locomotive is handed over
                    // at each press before a look is asked for. In the other order the look would
                    // be requested while the previous locomotive was still the one prepared.
                    viewer->PrepareLocomotive(loco);
                    viewer->LoadLivery(look);
                },
                n, viewer);
        }
        y -= 70;
    }
}

void Build() {
    engine::RenderSettings::SetAmbientLight({0.42f, 0.43f, 0.46f, 1});
    engine::Canvas* canvas = ui::Canvas("ShopCanvas");
    Transform* root = canvas->transform();
    auto* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->kmPriceInCoins = kShopKmPrice;
    shop->kmRewardAfterPurchase = kShopKmReward;

    // The player's distance and coins at the top left, clear of the tabs.
    shop->totalKmDrivedInfo = WithUnit(ui::Label("TotalKm", root, {-520, 320}, {200, 40}, ""), "km");
    auto* stats = GameObject::Create("Stats")->AddComponent<StatsMonitor>();
    // The shop writes the top bar only after a purchase of its own; an advert reward changes the
    // distance too.
    stats->km = shop->totalKmDrivedInfo;
    Coin(root, {-395, 320});
    {
        // The block ends the style scope after this one label, so the tabs built later keep the
        // default alignment.
        ui::StyleScope left;
        left->labelAlignment = engine::TextAnchor::MiddleLeft;
        stats->coins = ui::Label("Coins", root, {-315, 320}, {120, 40}, "");
    }

    SkinViewer* skinViewer = BuildSkinViewer(canvas);
    LiveryViewer* liveryViewer = BuildLiveryViewer(canvas);

    // The order here sets the tab numbers that the builder calls and the buttons below rely on: 0
    // distance, 1 skins, 2 items, 3 liveries.
    const char* tabNames[] = {"Distance", "Skins", "Items", "Liveries"};
    std::vector<GameObject*> tabs;
    for (const char* name : tabNames) tabs.push_back(ui::Panel(std::string(name) + "Tab", root, {0, -40}, {1280, 600})->gameObject());
    BuildDistanceTab(tabs[0]->transform(), shop);
    BuildSkinsTab(tabs[1]->transform(), skinViewer);
    BuildItemsTab(tabs[2]->transform());
    BuildLiveriesTab(tabs[3]->transform(), liveryViewer);
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* b = ui::Button(std::string("Tab") + tabNames[i], root, {-165.0f + 165.0f * static_cast<float>(i), 320},
                             {155, 50}, tabNames[i]);
        // tabs is captured by value because the local vector is gone when Build returns; the copy
        // holds pointers, so it still switches the real panels. Pressing Skins passes 1, which
        // shows tab 1 and hides the other three.
        b->AddClickListener(
            [tabs](int shown) {
                for (size_t t = 0; t < tabs.size(); ++t) tabs[t]->SetActive(static_cast<int>(t) == shown);
            },
            static_cast<int>(i), shop);
        tabs[i]->SetActive(i == 0);
    }

    auto* exit = BuildSceneButton("ExitShop", root, {560, 320}, {140, 50}, "Exit", root, kMenuScene);
    shop->exitStoreButton = exit;
    shop->notLoggedInWindow = Window("NotLoggedInWindow", root, "Log in to VellmorID to buy", nullptr);
    shop->noInternetConnectionWindow = Window("NoInternetWindow", root, "No internet connection", nullptr);
    engine::TextLabel* errorText = nullptr;
    // Starts with no text, and its label goes to the manager, which can then put in the message.
    // The two windows above have fixed texts and pass null.
    shop->onErrorOccured = Window("ErrorWindow", root, "", &errorText);
    shop->errorOccuredText = errorText;
}

}  // namespace

// Passes the function itself, so this call builds none of the scene's objects.
void RegisterShopScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kShopScene, Build); }

}  // namespace content
