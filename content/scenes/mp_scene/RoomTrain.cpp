/*
 * Assembles the room's shared train and the panels that control it. One root object carries the
 * network view, the receiver, the controller and the doors, with a holder beneath it for catalogue
 * trains and another for editor-built ones. Buttons on the panels call the controller, the saved
 * slots by way of a loader. The room scene parents further controls to the returned controller's
 * walking and admin panels, so both fields must be filled before BuildRoomTrain returns.
 */
#include "content/scenes/mp_scene/RoomTrain.h"

#include "content/scenes/parts/TrainEditor.h"
#include "content/ui/DisplayNames.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/multiplayer/MpCustomTrainLoaderUI.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/train/TrainHitboxAndMassMonitor.h"
#include "game/train/doors/GlobalDoorController.h"

using engine::GameObject;

namespace content {

namespace room_train {
// The index is the train's position in AllTrains, counted from 0, so the third train's button is
// Train2.
std::string TrainButton(int index) { return "Train" + std::to_string(index); }
std::string SlotButton(int slot) { return "TrainSlotButton" + std::to_string(slot); }
}  // namespace room_train

namespace rt_ = room_train;

namespace {

// The panel starts hidden, and the button that opens the selector is inside it, so that button can
// be pressed only while the panel is shown.
void BuildAdminPanel(engine::Transform* canvas, MultiPlayerTrainController* c) {
    auto* panel = ui::Panel(rt_::AdminPanel, canvas, {0, 0}, {1280, 720});
    c->adminControlPanel = panel->gameObject();
    auto* throttle = ui::Button(rt_::Throttle, panel->transform(), {520, -200}, {160, 160}, "+");
    // Throttle and brake are held, not clicked: pointer down reports true and pointer up reports
    // false. Without the second listener the controller would never hear from the button that it
    // was released.
    throttle->onPointerDown.AddListener([c] { c->UpdateAppendSpeedPressed(true); }, c);
    throttle->onPointerUp.AddListener([c] { c->UpdateAppendSpeedPressed(false); }, c);
    auto* brake = ui::Button(rt_::Brake, panel->transform(), {-520, -200}, {160, 160}, "-");
    brake->onPointerDown.AddListener([c] { c->UpdateDescentSpeedPressed(true); }, c);
    brake->onPointerUp.AddListener([c] { c->UpdateDescentSpeedPressed(false); }, c);
    auto* open = ui::LocalizedButton(rt_::OpenSelector, panel->transform(), {540, 290}, {160, 80}, "Train");
    open->onClick.AddListener([c] { c->OpenTrainSelector(); }, c);
    panel->gameObject()->SetActive(false);
}

void BuildSelector(engine::Transform* canvas, MultiPlayerTrainController* c, const SO::TrainsDB& trains) {
    auto* selector = ui::Panel(rt_::Selector, canvas, {0, 0}, {1280, 720});
    c->selectTrainPanel = selector->gameObject();
    const int columns = 6;
    for (size_t i = 0; i < trains.AllTrains.size(); ++i) {
        // Six trains to a row, 200 apart across and 110 down: index 7 gives column 1, row 1 and
        // the place (-300, 140). Four rows end at y -125, above the slot buttons, whose top is at
        // -160; a 25th train would open a row at -190, among them.
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // An empty catalogue entry still gets a button, with a blank caption. Skipping it would
        // shift the later buttons, and trainSelectButtons would no longer run in step with
        // AllTrains.
        const std::string caption = trains.AllTrains[i] ? ui::TrainName(*trains.AllTrains[i]) : "";
        auto* b = ui::Button(rt_::TrainButton(static_cast<int>(i)), selector->transform(),
                             {-500.0f + col * 200.0f, 250.0f - row * 110.0f}, {180, 90}, caption);
        // The listener is bound to the catalogue index, which is what SetNewDefaultTrain receives.
        b->AddClickListener([c](int index) { c->SetNewDefaultTrain(index); }, static_cast<int>(i), c);
        c->trainSelectButtons.emplace_back(b);
    }
    for (int slot = 0; slot < train_editor::SlotCount; ++slot) {
        // Slots are 300 apart and 280 wide, so 20 units stay free between them; slot 1 is centred
        // on x -150. The caption is left blank because the loader is given that label as its
        // nameText.
        auto* b = ui::Button(rt_::SlotButton(slot), selector->transform(), {-450.0f + slot * 300.0f, -200.0f},
                             {280, 80}, "");
        auto* loader = b->gameObject()->AddComponent<MpCustomTrainLoaderUI>();
        // Both keys come from the train editor's own functions, so a slot number means the same
        // saved train here and there.
        loader->slotNameTag = train_editor::SlotNameKey(slot);
        loader->slotSaveTag = train_editor::SlotRecordKey(slot);
        loader->loadButton = b;
        loader->nameText = ui::CaptionOf(b);
        loader->trainController = c;
        b->onClick.AddListener([loader] { loader->LoadTrain(); }, loader);
    }
    auto* close = ui::LocalizedButton(rt_::CloseSelector, selector->transform(), {540, -300}, {160, 70}, "Close");
    // Closing goes through the controller, as opening does, instead of switching the panel off
    // here behind its back.
    close->onClick.AddListener([c] { c->CloseTrainSelectorWithoutSelection(); }, c);
    selector->gameObject()->SetActive(false);
}

}  // namespace

MultiPlayerTrainController* BuildRoomTrain(engine::Transform* canvas, int viewId, MultiPlayerGlobalSync* sync,
                                           MultiPlayerChatManager* chat) {
    // Held by reference, since the receiver and the controller both keep the address of this one
    // database; a local copy would be gone after the return.
    SO::TrainsDB& trains = SO::Catalogue::Current().trains;
    auto* root = GameObject::Create(rt_::Root);
    root->AddComponent<engine::NetworkView>()->viewID = viewId;
    auto* receiver = root->AddComponent<MultiPlayerTrainReceiver>();
    auto* controller = root->AddComponent<MultiPlayerTrainController>();
    auto* doors = root->AddComponent<GlobalDoorController>();

    // Both holders are children of the root, so moving the root carries either kind of train
    // along.
    auto* defaultHolder = GameObject::Create(rt_::DefaultHolder, root->transform());
    // The editor-built train's cars sit under one train-wide box and mass monitor, as the
    // catalogue models carry their own.
    auto* customHolder = GameObject::Create(rt_::CustomHolder, root->transform());
    // The box is added before the monitor, so it is already on the object when the monitor
    // arrives. The holder starts inactive, which leaves the default holder as the active one.
    customHolder->AddComponent<engine::BoxCollider>();
    customHolder->AddComponent<TrainHitboxAndMassMonitor>();
    customHolder->SetActive(false);

    receiver->trainTransform = root->transform();
    receiver->defaultTrainTransform = defaultHolder->transform();
    receiver->customTrainTransform = customHolder->transform();
    receiver->trainData = &trains;
    receiver->globalSync = sync;
    receiver->globalDoorController = doors;

    // The same root transform, database and sync as the receiver has: the two must agree on which
    // object is the train and which list an index refers to.
    controller->trainTransform = root->transform();
    controller->trainData = &trains;
    controller->globalSync = sync;
    controller->chatManager = chat;
    // The walker's joystick and look zones fill the screen: as the canvas's first child they lie
    // behind every button and field of the room instead of taking their presses.
    auto* walkPanel = ui::Panel(rt_::FpcPanel, canvas, {0, 0}, {1280, 720});
    walkPanel->transform()->SetAsFirstSibling();
    controller->fpcPanel = walkPanel->gameObject();
    // The admin panel comes before the selector. Both are 1280 by 720 at the same place, so the
    // later one, the selector, lies over the throttle and brake while it is open.
    BuildAdminPanel(canvas, controller);
    BuildSelector(canvas, controller, trains);
    return controller;
}

}  // namespace content
