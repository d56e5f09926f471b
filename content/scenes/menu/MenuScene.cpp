/*
 * Builds the menu scene on one canvas: the coin and distance labels, two tips, a button for each
 * of four other scenes, a news button, the save conflict window and the ban screen. Registration
 * hands Build to the scene manager under the menu's name, and Build creates the objects when it
 * runs. The helpers join components to the canvas by storing labels, buttons and windows in the
 * components' fields, so a label has to exist before the field that takes it is set. What one
 * helper makes and another needs, the ban screen, travels through Build as a return value.
 */
#include "content/scenes/menu/MenuScene.h"

#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/parts/SceneTransition.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/parts/Lobby.h"
#include "content/scenes/subway/SubwayScene.h"
#include "content/scenes/account/AccountScene.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/economy/cloud/TextLoader.h"
#include "game/economy/progress/CloudGameStatsUpdater.h"
#include "game/economy/progress/CloudSaveActualizer.h"
#include "game/economy/progress/StatsMonitor.h"
#include "game/interface/small/LinkOpener.h"
#include "game/interface/small/LogTextLoader.h"
#include "game/interface/small/NewsChannel.h"
#include "game/interface/small/TextHighlighter.h"
#include "game/interface/small/TipChecker.h"

namespace content {

namespace {

using engine::GameObject;

// The monitor stands on an object of its own and receives just the two number labels; the captions
// beside them are fixed text. The account name and the disconnect cause start empty and each label
// carries its own loader, so no field here points at them.
void BuildStats(engine::Transform* canvas) {
    auto* monitor = GameObject::Create("Stats")->AddComponent<StatsMonitor>();
    ui::Label("CoinsCaption", canvas, {-540, 320}, {160, 40}, "Coins");
    monitor->coins = ui::Label("Coins", canvas, {-400, 320}, {160, 40}, "0");
    ui::Label("KmCaption", canvas, {-540, 275}, {160, 40}, "km");
    monitor->km = ui::Label("Km", canvas, {-400, 275}, {160, 40}, "0");
    ui::Label("AccountName", canvas, {420, 320}, {360, 40}, "")->gameObject()->AddComponent<Cloud::TextLoader>();
    ui::Label("DisconnectCause", canvas, {0, -320}, {900, 40}, "")->gameObject()->AddComponent<LogTextLoader>();
}

void BuildTips(engine::Transform* canvas) {
    const char* tips[] = {"Earn coins by stopping properly at stations.",
                          "Spend coins in the shop on distance, skins and items."};
    // The bound is tied to the length of tips, and so is the test for the last tip below: a third
    // tip needs all three changed. The tips land at y -200 and -240.
    for (int i = 0; i < 2; ++i) {
        auto* tip = ui::Label("Tip " + std::to_string(i), canvas, {0, -200.0f - 40.0f * static_cast<float>(i)},
                              {900, 40}, tips[i]);
        // A slow pulse, between full and about a third (period about 1.3 s at 50 steps a second).
        auto* pulse = tip->gameObject()->AddComponent<TextHighlighter>();
        pulse->speed = 0.1f;
        pulse->amplitude = 0.035f;
        // The checker gets an object of its own and points at the tip, so switching the tip off
        // does not switch off the object the checker lives on.
        auto* checker = GameObject::Create("TipChecker " + std::to_string(i))->AddComponent<TipChecker>();
        checker->theTip = tip->gameObject();
        // True for the second tip alone, which closes the row.
        checker->end = i == 1;
    }
}

// The save conflict window of the reconciliation, and the ban screen over everything.
// Returns the ban screen, which the lobby shows too.
GameObject* BuildReconciliation(engine::Transform* canvas) {
    auto* actualizer = GameObject::Create("CloudSaveActualizer")->AddComponent<Cloud::CloudSaveActualizer>();
    actualizer->messageText = ui::Label("CloudMessage", canvas, {0, 230}, {900, 40}, "");
    auto* window = ui::Window("SaveConflictWindow", canvas, {0, 0}, {1000, 560})->GetComponent<engine::RectTransform>();
    ui::Label("Title", window->transform(), {0, 230}, {900, 50}, "Choose which progress to keep");
    actualizer->localSaveStats = ui::Label("LocalStats", window->transform(), {-250, 40}, {420, 260}, "");
    actualizer->cloudSaveStats = ui::Label("CloudStats", window->transform(), {250, 40}, {420, 260}, "");
    actualizer->selectLocal = ui::Button("SelectLocal", window->transform(), {-250, -150}, {300, 70}, "This device");
    actualizer->selectCloud = ui::Button("SelectCloud", window->transform(), {250, -150}, {300, 70}, "VellmorID");
    // Each outline shares its button's centre but is 320 by 90 against 300 by 70, so it stands out
    // by 10 units on every side.
    actualizer->selectLocalOutline = ui::Picture("LocalOutline", window->transform(), {-250, -150}, {320, 90},
                                                 "outline")->gameObject();
    actualizer->selectCloudOutline = ui::Picture("CloudOutline", window->transform(), {250, -150}, {320, 90},
                                                 "outline")->gameObject();
    // The outlines are created after the buttons and so lie over them. With raycastTarget off a
    // press goes through to the button beneath; left on, the outline would take it while shown.
    // Both start hidden, so no choice is marked at first.
    for (auto* outline : {actualizer->selectLocalOutline.get(), actualizer->selectCloudOutline.get()}) {
        outline->GetComponent<engine::Image>()->raycastTarget = false;
        outline->SetActive(false);
    }
    auto* next = ui::Button("ConflictNext", window->transform(), {0, -240}, {240, 60}, "Next");
    // Next starts hidden while the two choice buttons are visible as soon as the window is. No
    // listeners are attached to the three buttons here: the actualizer receives them through its
    // fields.
    next->gameObject()->SetActive(false);
    actualizer->buttonNext = next;
    window->gameObject()->SetActive(false);
    actualizer->saveConflictWindow = window->gameObject();

    auto* ban = ui::Picture("BanScreen", canvas, {0, 0}, {1280, 720}, "black");
    ui::Label("BanText", ban->transform(), {0, 0}, {1000, 80}, "This device is banned");
    ban->gameObject()->SetActive(false);
    actualizer->banLoader = ban->gameObject();
    return ban->gameObject();
}

void Build() {
    // Created only when there is no instance yet, so coming back to the menu does not add a second
    // manager beside a living one.
    if (!GlobalMonetization::GlobalAdvertisementManager::Instance())
        GameObject::Create("AdvertManager")->AddComponent<GlobalMonetization::GlobalAdvertisementManager>();
    engine::Transform* canvas = ui::Canvas("Canvas")->transform();
    ui::Label("Title", canvas, {0, 285}, {800, 70}, "Vellmor", 40);
    BuildStats(canvas);
    BuildTips(canvas);

    // One updater serves all the scene buttons, and it has to exist before the loop, whose
    // listeners capture its pointer.
    auto* push = GameObject::Create("StatsPush")->AddComponent<Cloud::CloudGameStatsUpdater>();
    struct Entry {
        const char* name;
        const char* caption;
        const char* scene;
    };
    const Entry entries[] = {{"PlayFreeDrive", "Free drive", kFreeDriveScene},
                             {"PlaySubway", "Subway", kSubwayScene},
                             {"OpenShop", "Shop", kShopScene},
                             {"OpenAccount", "VellmorID", kAccountScene}};
    // The four buttons come out at y 150, 60, -30 and -120. They are 80 high, so the last one ends
    // at -160, just above the first tip, which starts at -180. A fifth entry would be centred on
    // -210 and cover the tips.
    float y = 150;
    for (const auto& e : entries) {
        // The listener captures push by value and nothing of e, so it does not refer to the local
        // table after Build has returned.
        auto* b = BuildSceneButton(e.name, canvas, {0, y}, {360, 80}, e.caption, canvas, e.scene);
        // The account learns of the distance and coins whenever the player leaves the menu.
        b->onClick.AddListener([push] { push->UpdateStatsFromPrefs(); }, push);
        y -= 90;
    }
    auto* news = ui::Button("News", canvas, {510, -250}, {160, 70}, "News");
    auto* opener = news->gameObject()->AddComponent<LinkOpener>();
    opener->link = NewsChannelLink;
    // The address label is made empty and hidden; the opener holds it from here on.
    opener->addressText = ui::Label("NewsAddress", canvas, {300, -310}, {640, 40}, "", 20);
    opener->addressText->gameObject()->SetActive(false);
    news->onClick.AddListener([opener] { opener->OpenTelegramChannel(); }, opener);

    // Built after the menu's buttons so that the conflict window and the ban screen lie over them
    // when shown, and before the lobby, which is given the ban screen.
    GameObject* ban = BuildReconciliation(canvas);
    BuildLobby(canvas, ban);
}

}  // namespace

// Has to run before anything loads kMenuScene, as the room scene does when the player leaves or
// the connection is lost.
void RegisterMenuScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kMenuScene, Build); }

}  // namespace content
