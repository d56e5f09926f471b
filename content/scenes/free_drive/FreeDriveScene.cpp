/*
 * Assembles the free drive in code: the train controller, the treadmill that loads locations,
 * traffic, shared door and lamp state, cameras, sound and the screens over them. The helpers each
 * make one part and link it to the others, mostly by storing pointers in public fields.
 * DefaultTrainController is the hub: the menu and driving panels are stored in it and read back as
 * parents for later parts, so the order of calls in Build matters. Buttons forward presses to the
 * controller, the audio, the lamps or the settings receiver.
 */
#include "content/scenes/free_drive/FreeDriveScene.h"

#include <string>

#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/parts/CameraRig.h"
#include "content/scenes/parts/DoorControls.h"
#include "content/scenes/parts/Inventory.h"
#include "content/scenes/parts/LocomotiveSwap.h"
#include "content/scenes/parts/RouteChooser.h"
#include "content/scenes/parts/SceneTransition.h"
#include "content/scenes/parts/SettingsWindow.h"
#include "content/scenes/parts/CabSounds.h"
#include "content/scenes/parts/TrainEditor.h"
#include "content/templates/Placeholders.h"
#include "content/templates/chunks/ChunkScenery.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "content/templates/chunks/ChunkTraffic.h"
#include "content/ui/DisplayNames.h"
#include "content/ui/TrainPictures.h"
#include "content/ui/ScrollList.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/interface/UIPhotoMode/PhotoModeManager.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/interface/hud/DefaultTrainStatsOutput.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "game/interface/settings/AutoTimerDisabler.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/train/doors/GlobalDoorController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/ReceiveMoneyManager.h"
#include "game/world/StationStopMonitor.h"
#include "game/world/editors/route/RouteRedactor.h"
#include "game/world/editors/train/TrainRedactor.h"
#include "game/world/traffic/BotGenerator.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;

// Looks a template up by name in the present runtime. The result can be null, which is why Build
// tests for chunk_menu before instantiating it.
const engine::Template* Tpl(const char* name) { return engine::Runtime::Current().assets().templates.Find(name); }

// Must run before the route chooser and the Settings button, which use the panel stored here as
// trainSelectMenuCanvas.
void BuildTrainMenu(engine::Transform* canvas, DefaultTrainController* c, const SO::TrainsDB& trains) {
    auto* menu = ui::Panel("TrainMenu", canvas, {0, 0}, {1280, 720});
    c->trainSelectMenuCanvas = menu->gameObject();
    // Five columns leave the screen's right edge to the camera buttons.
    const int columns = 5;
    // Four rows show at once; a longer catalogue scrolls. Each button shows the train's picture
    // over its name (or the name alone where no picture can be drawn).
    // The viewport spans the grid alone, clear of the camera buttons at the screen's right edge.
    ui::ScrollList list = ui::MakeScrollList(ui::Panel("TrainList", menu->transform(), {-20, 105}, {1010, 380}),
                                             CustomScrollView::CustomGridScroller::ScrollAxis::Vertical);
    // Gap above the first row, height of a button and distance between row centres. The viewport's
    // upper edge is at 190, so the first centre is 190 - 7 - 44 = 139 and the next is 45. Four
    // rows need 7 + 88 + 3 * 94 = 377 of the 380 available.
    const float top = 7, height = 88, pitch = 94;
    for (size_t i = 0; i < trains.AllTrains.size(); ++i) {
        // Fills rows from left to right: train 7 gets column 2 and row 1, which puts it at x = 0,
        // y = 45.
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const SO::TrainData& train = *trains.AllTrains[i];
        auto* b = ui::Button("Train " + std::to_string(i), list.content->transform(),
                             {-400.0f + 200.0f * static_cast<float>(col),
                              190 - top - height * 0.5f - pitch * static_cast<float>(row)},
                             {190, height}, ui::TrainName(train));
        if (train.Prefab) ui::AddPicture(b, ui::TrainPicture(train.Prefab->name), ui::ImagePlace::Above);
        b->AddClickListener([c](int index) { c->MainMenuSelectDefaultTrain(index); }, static_cast<int>(i), c);
    }
    // From the list's top to the bottom of the last row.
    const int rows = (static_cast<int>(trains.AllTrains.size()) + columns - 1) / columns;
    // The row count is rounded up: 11 trains give (11 + 4) / 5 = 3 rows and a height of 7 + 88 + 2
    // * 94 = 283, which fits. 21 trains give 5 rows and 471, more than the viewport's 380, so the
    // list has to scroll. An empty catalogue gives 0 rows and a height of 1.
    ui::FitScrollList(list, top + height + pitch * static_cast<float>(rows - 1));
    auto* start = ui::Button("Start", menu->transform(), {0, -250}, {240, 90}, "GO");
    start->onClick.AddListener([c] { c->MainMenuSubmitButtonPressed(); }, c);
    c->submitButtonText = ui::CaptionOf(start);
    c->logText = ui::Label("Status", menu->transform(), {0, -130}, {900, 80}, "Choose a train");
    c->locker = ui::Picture("Locker", menu->transform(), {150, -250}, {60, 60}, "lock")->gameObject();
    c->aeroexpressIcon = ui::Picture("AirportIcon", menu->transform(), {-150, -250}, {60, 60}, "airport")->gameObject();
    BuildSceneButton("ToMenu", menu->transform(), {-540, 320}, {160, 60}, "Menu", canvas, kMenuScene);
}

void BuildDrivingControls(engine::Transform* canvas, DefaultTrainController* c, LocationsLoadManager* treadmill) {
    auto* controls = ui::Panel("DrivingControls", canvas, {0, 0}, {1280, 720});
    // The cab, pause, time and inventory helpers build on the panel stored here, so they must run
    // after this one.
    c->trainControlCanvas = controls->gameObject();
    auto* throttle = ui::Button("Throttle", controls->transform(), {520, -200}, {160, 160}, "+");
    // Press and release are reported separately, so the controller can tell how long the button is
    // held; a click listener would report a single event.
    throttle->onPointerDown.AddListener([c] { c->EnginePointerDown(); }, c);
    throttle->onPointerUp.AddListener([c] { c->EnginePointerUp(); }, c);
    auto* brake = ui::Button("Brake", controls->transform(), {-520, -200}, {160, 160}, "-");
    brake->onPointerDown.AddListener([c] { c->BrakesPointerDown(); }, c);
    brake->onPointerUp.AddListener([c] { c->BrakesPointerUp(); }, c);
    for (auto* b : {throttle, brake}) {
        ui::CaptionOf(b)->fontSize = 56;
        ui::HiddenInPhotoMode(b->gameObject());
    }

    // The door settings panel travels with each carriage; only the door button is the scene's.
    engine::Button* doorSwitch = nullptr;
    // The button comes back through the second argument, and the next line relies on it being set.
    BuildDoorSwitch(controls->transform(), doorSwitch);
    ui::HiddenInPhotoMode(doorSwitch->gameObject());

    engine::Button* informator = ui::Button("Informator", controls->transform(), {-520, 100}, {140, 80}, "Info");
    ui::AddIcon(informator, "info");
    c->informatorButton = informator->gameObject();

    // The trip text begins right of the "i" button that expands it.
    auto* hudLabel = ui::Label("TripStats", controls->transform(), {-270, 290}, {500, 120}, "");
    auto* stats = ui::Button("Stats", controls->transform(), {-580, 290}, {80, 80}, "");
    ui::AddIcon(stats, "info");
    // The component lives on the button but is pointed at the label beside it. Of the two, the
    // label is the one marked as hidden in photo mode here.
    auto* hud = stats->gameObject()->AddComponent<DefaultTrainStatsOutput>();
    hud->tripStatsText = hudLabel;
    hud->locationsLoadManager = treadmill;
    hud->trainController = c;
    stats->onPointerDown.AddListener([hud] { hud->PointerDown(); }, hud);
    stats->onPointerUp.AddListener([hud] { hud->PointerUp(); }, hud);
    ui::HiddenInPhotoMode(hudLabel->gameObject());

    auto* photo = ui::Button("PhotoMode", controls->transform(), {430, 290}, {80, 80}, "");
    auto* photoManager = photo->gameObject()->AddComponent<UIPhotoMode::PhotoModeManager>();
    // The same button switches photo mode both ways, so unlike throttle and brake it is not marked
    // as hidden in that mode.
    photoManager->toggleButton = photo;
    photoManager->normalStateSprite = "photo";
    photoManager->photoModeActiveSprite = "photo_active";
}

// The cab's held sounds and the in-cab rolling, brake and clicking loops.
DefaultTrainAudioController* BuildTrainAudio(DefaultTrainController* c, DefaultCamerasManager* cameras) {
    // The loops, the held sounds and the component that controls them share this object. The
    // cameras must already exist, as the component is given their manager.
    auto* go = GameObject::Create("TrainAudio");
    auto* audio = go->AddComponent<DefaultTrainAudioController>();
    // The controller switches these three on and off.
    audio->wheelSoundInside = SwitchedLoop(go, kInsideRollingClip);
    audio->clickingSound = SwitchedLoop(go, kClickingClip);
    audio->brake = SwitchedLoop(go, kBrakeClip);
    AddHeldSounds(go, audio);
    audio->trainController = c;
    audio->camerasManager = cameras;
    return audio;
}

// A tall cab button: its picture above its caption.
void IconAbove(engine::Button* b, const char* sprite) {
    engine::TextLabel* caption = ui::CaptionOf(b);
    auto* crt = caption->rectTransform();
    // Keeps the caption's width and makes it 34 high around -30, so it spans -47 to -13. The icon,
    // 56 high around 16, spans -12 to 44, which leaves the two just clear of each other inside a
    // button 100 high.
    crt->SetSizeDelta({crt->sizeDelta().x, 34});
    crt->SetAnchoredPosition({0, -30});
    caption->fontSize = 18;
    ui::Picture("Icon", b->transform(), {0, 16}, {56, 56}, sprite)->raycastTarget = false;
}

// Whistle and horn are held, so they use press and release; the lights switch on a click. The
// column at x = 360 has steps of 120 for buttons 100 high: -200, -80, 40, and 160 for the time
// button added later.
void BuildCabButtons(engine::Transform* controls, DefaultTrainAudioController* audio, FrontLightsData* lights) {
    auto* whistle = ui::Button("Whistle", controls, {360, -200}, {120, 100}, "Whistle");
    whistle->onPointerDown.AddListener([audio] { audio->SvistokPointerDown(); }, audio);
    whistle->onPointerUp.AddListener([audio] { audio->SvistokPointerUp(); }, audio);
    auto* horn = ui::Button("Horn", controls, {360, -80}, {120, 100}, "Horn");
    horn->onPointerDown.AddListener([audio] { audio->TifonPointerDown(); }, audio);
    horn->onPointerUp.AddListener([audio] { audio->TifonPointerUp(); }, audio);
    auto* headLights = ui::Button("HeadLights", controls, {360, 40}, {120, 100}, "Lights");
    headLights->onClick.AddListener([lights] { lights->SwitchFrontLights(); }, lights);
    for (auto [b, icon] : {std::pair{whistle, "whistle"}, {horn, "horn"}, {headLights, "lights"}}) {
        IconAbove(b, icon);
        ui::HiddenInPhotoMode(b->gameObject());
    }
}

// The train on the neighbouring track, under the traffic root that the stored setting shows.
void BuildTrafficTrain(GameObject* traffic) {
    auto* go = GameObject::Create("NeighbourTrain", traffic->transform());
    // The sideways offset is local to the traffic root, so the object follows that root and is
    // hidden along with it.
    go->transform()->SetLocalPosition({kNeighbourTrackX, 0, 0});
    auto* bot = go->AddComponent<BotGenerator>();
    // Oncoming at about 60 km/h, so that it passes the player's train often.
    bot->speed = 2.0f;
    bot->minSpawnDistance = 2500;
    bot->maxSpawnDistance = 5000;
    bot->trainsInterval = 6000;
    bot->despawnDistanceBehind = 2500;
    bot->speedChange = 0.02f;
    bot->stopTime = 15;
    for (const char* name : kTrafficTrainTemplates) bot->npcTrainPrefabs.push_back(Tpl(name));
}

// The time-of-day preset button of the driving controls.
void BuildTimeOfDayButton(engine::Transform* controls, GraphicsSettingsReceiver* sceneSettings) {
    auto* button = ui::Button("TimeOfDay", controls, {360, 160}, {120, 100}, "Time");
    IconAbove(button, "time");
    // Acts on the same receiver that Build gives to the settings window, so both work on one set
    // of scene settings.
    button->onClick.AddListener([sceneSettings] { sceneSettings->SwitchLight(); }, sceneSettings);
    ui::HiddenInPhotoMode(button->gameObject());
}

void BuildEndOfRoute(engine::Transform* canvas, DefaultTrainController* c) {
    GameObject* screen = ui::Window("EndOfRoute", canvas, {0, 0}, {800, 400});
    ui::Label("Title", screen->transform(), {0, 100}, {700, 80}, "Route completed", 32);
    // The reward reads as coins: the number with the coin beside it.
    engine::TextLabel* reward = nullptr;
    {
        // The inner braces bound the style to the reward label, so later labels are not
        // right-aligned. The label's right edge is at -45 + 100 = 55 and the coin starts at 90 -
        // 28 = 62, so the number stays next to the coin whether it is short or long.
        ui::StyleScope right;
        right->labelAlignment = engine::TextAnchor::MiddleRight;
        reward = ui::Label("Reward", screen->transform(), {-45, 0}, {200, 80}, "", 36);
    }
    ui::Picture("RewardCoin", screen->transform(), {90, 0}, {56, 56}, "coin");
    screen->AddComponent<ReceiveMoneyManager>()->outp = reward;
    BuildSceneButton("EndToMenu", screen->transform(), {0, -120}, {240, 80}, "Menu", canvas, kMenuScene);
    screen->SetActive(false);
    c->onEndRewardCanvas = screen;
}

// A pause in the drive: a window whose way out ends the drive as the end of a route does, with
// no reward (the distance driven is already counted).
void BuildPause(engine::Transform* canvas, engine::Transform* controls) {
    // The window hangs from the canvas and the pause button from the driving controls, so hiding
    // the controls takes the button away but leaves the window alone. The listeners added here
    // just switch the window's visibility.
    GameObject* window = ui::HiddenPanel("PauseWindow", canvas, {0, 0}, {600, 320});
    ui::Label("Title", window->transform(), {0, 90}, {520, 60}, "Paused", 32);
    ui::Button("Continue", window->transform(), {-130, -60}, {220, 80}, "Continue")
        ->onClick.AddListener([window] { window->SetActive(false); }, window);
    BuildSceneButton("PauseToMenu", window->transform(), {130, -60}, {220, 80}, "Menu", canvas, kMenuScene);
    auto* pause = ui::Button("Pause", controls, {210, 290}, {80, 80}, "");
    ui::AddIcon(pause, "pause");
    pause->onClick.AddListener([window] { window->SetActive(true); }, window);
    ui::HiddenInPhotoMode(pause->gameObject());
}

void BuildStopMonitor(engine::Transform* canvas) {
    // The monitor has its own object, apart from the message panel, so it stays active while the
    // panel is hidden.
    auto* monitor = GameObject::Create("StationStopMonitor")->AddComponent<StationStopMonitor>();
    monitor->minDistOfStop = kStopWindowMinZ;
    monitor->maxDistOfStop = kStopWindowMaxZ;
    auto* message = ui::Panel("MoneyMessage", canvas, {0, 150}, {300, 80});
    monitor->money = ui::Label("Money", message->transform(), {0, 0}, {300, 80}, "");
    monitor->moneyMessage = message->gameObject();
    // Shown by each payment, gone a few seconds later.
    message->gameObject()->AddComponent<UISettingsWindow::AutoTimerDisabler>()->disableTimeSeconds = kMoneyMessageSeconds;
    message->gameObject()->SetActive(false);
    monitor->onSuccessAudio = AddSound(monitor->gameObject(), kPaymentClip, false);
}

void Build() {
    auto& catalogue = SO::Catalogue::Current();
    // Creates the manager if there is no instance yet, so one that is still alive is reused and
    // not doubled.
    if (!GlobalMonetization::GlobalAdvertisementManager::Instance())
        GameObject::Create("AdvertManager")->AddComponent<GlobalMonetization::GlobalAdvertisementManager>();

    auto* trainObject = GameObject::Create("TrainController");
    auto* controller = trainObject->AddComponent<DefaultTrainController>();
    controller->trainData = &catalogue.trains;

    auto* storage = GameObject::Create("Locations");
    // Instantiated at once under the location storage, so the treadmill receives a live object
    // here, while the depot, start station and editor yard below are passed as templates. Without
    // the template the pointer stays null.
    GameObject* menuChunk = Tpl("chunk_menu") ? engine::Instantiate(*Tpl("chunk_menu"), storage->transform()) : nullptr;
    // One root for traffic, shared by the controller, the treadmill, the train editor and the
    // neighbouring train; they must get this same object for traffic to be handled as a whole.
    auto* traffic = GameObject::Create("Traffic");
    controller->npcMovable = traffic;

    auto* treadmill = GameObject::Create("LocationsLoadManager")->AddComponent<LocationsLoadManager>();
    treadmill->routesDB = &catalogue.routes;
    // Controller and treadmill refer to each other; this is one half of the link, and the
    // assignment to locationsLoadManager below is the other, made once both exist.
    treadmill->trainController = controller;
    treadmill->train = trainObject;
    treadmill->locationStorage = storage;
    treadmill->menuChunk = menuChunk;
    treadmill->depoChunk = Tpl("chunk_depot");
    treadmill->startStationChunk = Tpl("chunk_start_station");
    treadmill->redactorChunk = Tpl("chunk_editor_yard");
    treadmill->maxZPos = kChunkFarBoundZ;
    treadmill->restartZPos = kChunkRestartZ;
    treadmill->npcMovable = traffic;
    controller->locationsLoadManager = treadmill;

    auto* doorState = GameObject::Create("DoorState");
    doorState->AddComponent<AdvancedCarriageDoorData>();
    doorState->AddComponent<GlobalDoorController>();

    GraphicsSettingsReceiver* sceneSettings = SetUpSceneSettings(nullptr, false);

    engine::Canvas* canvas = ui::Canvas("Canvas");
    DefaultCamerasManager* cameras = BuildCameraRig(trainObject, canvas);
    auto* frontLights = GameObject::Create("FrontLights")->AddComponent<FrontLightsData>();
    DefaultTrainAudioController* audio = BuildTrainAudio(controller, cameras);
    BuildTrainMenu(canvas->transform(), controller, catalogue.trains);
    // Offered by the start button once the stored distance opens the editors.
    RouteRedactor* chooser = BuildRouteChooser(canvas->transform(), controller->trainSelectMenuCanvas.get());
    // The settings window opens from the train menu, over everything else.
    GameObject* settings = BuildSettingsWindow(canvas->transform(), sceneSettings, &catalogue.routes);
    settings->SetActive(false);
    // The button belongs to the train menu and disappears with it, while the settings window hangs
    // from the canvas.
    auto* open = ui::Button("Settings", controller->trainSelectMenuCanvas->transform(), {540, -250}, {160, 80},
                            "Settings");
    open->onClick.AddListener([settings] { settings->SetActive(true); }, open);
    BuildDrivingControls(canvas->transform(), controller, treadmill);
    BuildCabButtons(controller->trainControlCanvas->transform(), audio, frontLights);
    BuildEndOfRoute(canvas->transform(), controller);
    BuildPause(canvas->transform(), controller->trainControlCanvas->transform());
    BuildStopMonitor(canvas->transform());
    TrainRedactor* editor = BuildTrainEditor(canvas->transform(), controller, treadmill, cameras, traffic);
    // The chooser was built before the editor existed, so its link to the editor's canvas is made
    // here. The locomotive swap also has to wait for the editor, whose train it takes.
    chooser->trainRedactorCanvas = editor->redactorCanvas;
    BuildLocomotiveSwap(canvas->transform(), controller, editor->theTrain.get());
    BuildTrafficTrain(traffic);
    BuildTimeOfDayButton(controller->trainControlCanvas->transform(), sceneSettings);
    BuildInventory(canvas->transform(), controller->trainControlCanvas.get());
}

}  // namespace

// The builder is handed over, not run: the objects are created when the scene manager calls it for
// kFreeDriveScene.
void RegisterFreeDriveScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kFreeDriveScene, Build); }

}  // namespace content
