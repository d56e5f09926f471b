/*
 * Builds the train editor's object tree and wires its buttons to one TrainRedactor and one
 * TrainSaveManager. BuildTrainEditor creates both components first and fills in their references,
 * because the panel builders store what they make in their fields. Locomotives, carriages, tools
 * and save slots hang under one hidden screen, while the advert offer sits beside it on the
 * canvas. From then on control runs through listeners: a press calls a redactor, saver or slot
 * method, for most vehicles with the catalogue index or code fixed when the button was made.
 */
#include "content/scenes/parts/TrainEditor.h"

#include <vector>

#include "content/ui/DisplayNames.h"
#include "content/ui/TrainPictures.h"
#include "content/ui/ScrollList.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/CatalogueRules.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/interface/walker/DefaultFpc.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/TrainHitboxAndMassMonitor.h"
#include "game/economy/shop/KmButtonInteractableCheck.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/editors/train/TrainRedactor.h"
#include "game/world/editors/train/TrainSaveManager.h"
#include "game/world/editors/train/TrainSaveSlot.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace train_editor {
std::string SlotRow(int slot) { return "TrainSlot" + std::to_string(slot); }
std::string SlotNameKey(int slot) { return "trainSlotName" + std::to_string(slot); }
std::string SlotRecordKey(int slot) { return "trainSlotData" + std::to_string(slot); }
std::string LocomotiveButton(int index) { return "Locomotive" + std::to_string(index); }
std::string CarriageButton(int index) { return "Carriage" + std::to_string(index); }
std::string AdditionalButton(int code) { return "Additional" + std::to_string(code); }
}  // namespace train_editor

namespace {

namespace te = train_editor;

// Slide speed of the last vehicle: world units per fixed step (5 units a second).
constexpr float kCarriageMoveSpeed = 0.1f;

// A null template gives an empty caption, so a gap in the catalogue still gets its button and the
// indexes of the later ones don't shift.
std::string NameOf(const engine::Template* tpl) { return tpl ? ui::DisplayName(tpl->name) : std::string(); }
// Wagons of goods go to the freight panel, every other editor car to the passenger one.
bool IsWagon(const engine::Template* tpl) { return tpl && tpl->name.find("wagon") != std::string::npos; }

Vector2 Slot(int n) { return {-480.0f + 240.0f * static_cast<float>(n % 5), 0.0f}; }
// One pitch per car along a category's row; the row scrolls past the fifth.
constexpr float kSlotPitch = 240;
// Place 5 is at x 720, past the edge of a 1200-wide row at 600, so it is reached by scrolling.
Vector2 InRow(int n) { return {-480.0f + kSlotPitch * static_cast<float>(n), 0.0f}; }

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

GameObject* BuildTheTrain(DefaultTrainController* controller) {
    auto* train = GameObject::Create(te::TheTrain, controller->transform());
    // The walker's train volume, fitted about the placed vehicles by the monitor.
    train->AddComponent<engine::BoxCollider>();
    train->AddComponent<TrainHitboxAndMassMonitor>();
    return Hidden(train);
}

void BuildLocomotives(TrainRedactor* r, Transform* screen, const SO::TrainsDB& db) {
    GameObject* panel = ui::Panel(te::LocomotivesPanel, screen, {0, -250}, {1200, 90})->gameObject();
    r->locomotivesSelectionPanel = panel;
    for (size_t i = 0; i < db.RedactorLocomotives.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::Button* b = ui::Button(te::LocomotiveButton(index), panel->transform(), Slot(index), {220, 70},
                                       NameOf(db.RedactorLocomotives[i]));
        b->AddClickListener([r](int n) { r->SelectLocomotiveFromUI(n); }, index, r);
    }
}

// Index 0 is passenger, 1 freight, 2 special and 3 additional in the arrays of names, rows,
// categories, pictures and counts. Reordering one alone would open or fill the wrong row. The four
// rows lie on the same spot and start hidden.
void BuildCarriages(TrainRedactor* r, Transform* screen, const SO::TrainsDB& db) {
    GameObject* area = ui::Panel(te::CarriagesPanel, screen, {0, -210}, {1200, 200})->gameObject();
    r->carriagesSelectionPanel = area;
    Transform* t = area->transform();
    const char* panelNames[4] = {te::PassengerPanel, te::FreightPanel, te::SpecialPanel, te::AdditionalPanel};
    GameObject* panels[4];
    // A category with more cars than the row shows scrolls sideways.
    ui::ScrollList lists[4];
    Transform* rows[4];
    for (int i = 0; i < 4; ++i) {
        auto* rect = ui::Panel(panelNames[i], t, {0, -40}, {1200, 90});
        panels[i] = rect->gameObject();
        lists[i] = ui::MakeScrollList(rect, CustomScrollView::CustomGridScroller::ScrollAxis::Horizontal);
        // Buttons are parented to the scroll content rather than the panel, or they would stay put
        // while the row scrolls.
        rows[i] = lists[i].content->transform();
    }
    r->passengerCarriagesCategoryPanel = panels[0];
    r->freightCarriagesCategoryPanel = panels[1];
    r->specialCarriagesCategoryPanel = panels[2];
    r->additionalCarriagesCategoryPanel = panels[3];

    struct Category {
        const char* name;
        const char* caption;
        void (TrainRedactor::*select)();
    };
    const Category cats[4] = {{te::CatPassenger, "Passenger", &TrainRedactor::OnPassengerSelected},
                              {te::CatFreight, "Freight", &TrainRedactor::OnFreightSelected},
                              {te::CatSpecial, "Special", &TrainRedactor::OnSpecialSelected},
                              {te::CatAdditional, "Additional", &TrainRedactor::OnAdditionalSelected}};
    // Each category shows one of its cars: the first of the row it opens.
    const engine::Template* shown[4] = {nullptr, nullptr, db.DiningCar,
                                        db.AdditionalCars.empty() ? nullptr : db.AdditionalCars.front()};
    // Keeps the first car found for passenger and for freight. With a wagon, a coach and another
    // wagon, the first fills shown[1], the coach shown[0], and the last is ignored since shown[1]
    // is taken. Null entries are passed over.
    for (const engine::Template* car : db.RedactorCars)
        if (car && !shown[IsWagon(car) ? 1 : 0]) shown[IsWagon(car) ? 1 : 0] = car;
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = ui::LocalizedButton(cats[i].name, t, {-450.0f + 300.0f * static_cast<float>(i), 55},
                                                {260, 60}, cats[i].caption);
        if (shown[i]) ui::AddPicture(b, ui::TrainPicture(shown[i]->name), ui::ImagePlace::Left);
        // Copied to a local so the listener holds the member pointer by value; cats is gone by the
        // time a button is pressed.
        auto select = cats[i].select;
        b->onClick.AddListener([r, select] { (r->*select)(); }, r);
    }

    // Next free place in the passenger and freight rows. Both are filled from one list, so a car's
    // place can differ from its index: in coach, wagon, coach, the last has index 2 but place 1,
    // at x -240.
    int placed[2] = {0, 0};
    for (size_t i = 0; i < db.RedactorCars.size(); ++i) {
        const std::string name = NameOf(db.RedactorCars[i]);
        const int category = IsWagon(db.RedactorCars[i]) ? 1 : 0;
        const int index = static_cast<int>(i);
        engine::Button* b = ui::Button(te::CarriageButton(index), rows[category], InRow(placed[category]++), {220, 70}, name);
        b->AddClickListener([r](int n) { r->SelectDefaultCarriageFromUI(n); }, index, r);
    }
    // These two cars have catalogue fields of their own and select methods without an index. The
    // fixed count of 2 below stands for them and must follow if one is added.
    ui::Button(te::BaggageCar, rows[2], InRow(0), {220, 70}, NameOf(db.BaggageCar))
        ->onClick.AddListener([r] { r->SelectPostCarriageFromUI(); }, r);
    ui::Button(te::DiningCar, rows[2], InRow(1), {220, 70}, NameOf(db.DiningCar))
        ->onClick.AddListener([r] { r->SelectRestCarriageFromUI(); }, r);
    // The codes decide how many buttons there are. Captions are matched by position, and a code
    // with no car beside it gets an empty one rather than a read past the end of AdditionalCars.
    for (size_t i = 0; i < db.AdditionalCarIndexes.size(); ++i) {
        const int code = db.AdditionalCarIndexes[i];
        const std::string caption = i < db.AdditionalCars.size() ? NameOf(db.AdditionalCars[i]) : std::string();
        engine::Button* b = ui::Button(te::AdditionalButton(code), rows[3], InRow(static_cast<int>(i)), {220, 70}, caption);
        b->AddClickListener([r](int c) { r->SelectAdditionalCarriageFromUI(c); }, code, r);
    }
    // Worked out after the buttons are placed, as placed[] is complete only then. Seven passenger
    // cars give 7 * 240 = 1680 units of content in a row 1200 wide.
    const int counts[4] = {placed[0], placed[1], 2, static_cast<int>(db.AdditionalCarIndexes.size())};
    for (int i = 0; i < 4; ++i) ui::FitScrollList(lists[i], kSlotPitch * static_cast<float>(counts[i]));
    for (GameObject* p : panels) p->SetActive(false);
    area->SetActive(false);
}

// The tools stand left of the screen's right edge, which the walker's and camera buttons keep.
void BuildTools(TrainRedactor* r, TrainSaveManager* saver, Transform* screen) {
    // Press and release are reported separately so that the redactor knows how long the button is
    // held; a click would give it no moment to stop.
    auto* left = ui::Button(te::MoveLeft, screen, {235, 200}, {125, 80}, "<");
    left->onPointerDown.AddListener([r] { r->OnLeftDown(); }, r);
    left->onPointerUp.AddListener([r] { r->OnLeftUp(); }, r);
    auto* right = ui::Button(te::MoveRight, screen, {365, 200}, {125, 80}, ">");
    right->onPointerDown.AddListener([r] { r->OnRightDown(); }, r);
    right->onPointerUp.AddListener([r] { r->OnRightUp(); }, r);
    r->deleteButton = ui::LocalizedButton(te::Delete, screen, {300, 120}, {260, 70}, "Delete last");
    r->deleteButton->onClick.AddListener([r] { r->DeleteCarriage(); }, r);
    // No vehicle is placed at this point, so there is nothing to delete; the redactor holds the
    // button and can enable it later.
    r->deleteButton->SetInteractable(false);
    // The floppy disk the beginner's tip points to.
    engine::Button* saves = ui::LocalizedButton(te::OpenSaves, screen, {300, 40}, {260, 70}, "Saved trains");
    ui::AddIcon(saves, "save");
    saves->onClick.AddListener([saver] { saver->OpenSaveWindow(); }, saver);
    ui::LocalizedButton(te::Done, screen, {300, -40}, {260, 70}, "Done")
        ->onClick.AddListener([r] { r->OnTrainCreated(); }, r);
    r->hintText = ui::Localized(ui::Label(te::Hint, screen, {0, 300}, {1100, 60}, "Choose a locomotive"));
}

// Lays the four rows at y 150, 50, -50 and -150, each 80 tall with gaps of 20, which leaves -250
// for the close button. A fifth row would land on it.
void BuildSaveWindow(TrainRedactor* r, TrainSaveManager* saver, Transform* canvas) {
    GameObject* window = ui::HiddenPanel(te::SaveWindow, canvas, {0, 0}, {1000, 600});
    saver->saveLoadCanvas = window;
    ui::Localized(ui::Label("Title", window->transform(), {0, 250}, {900, 60}, "Saved trains", 28));
    for (int slot = 0; slot < te::SlotCount; ++slot) {
        auto* row = ui::Panel(te::SlotRow(slot), window->transform(), {0, 150.0f - 100.0f * static_cast<float>(slot)},
                              {960, 80});
        auto* s = row->gameObject()->AddComponent<TrainSaveSlot>();
        s->slotNameTag = te::SlotNameKey(slot);
        s->slotSaveTag = te::SlotRecordKey(slot);
        s->saver = saver;
        s->redactor = r;
        // Has to come before the listeners, which use the load, save and delete buttons of s.
        ui::BuildSlotRow(s, row->transform());
        s->loadButton->onClick.AddListener([s] { s->LoadTrain(); }, s);
        s->saveButton->onClick.AddListener([s] { s->SaveTrain(); }, s);
        s->deleteButton->onClick.AddListener([s] { s->DeleteSlot(); }, s);
    }
    ui::LocalizedButton(te::CloseSaves, window->transform(), {0, -250}, {200, 70}, "Close")
        ->onClick.AddListener([saver] { saver->CloseSaveWindow(); }, saver);
}

// Hangs on the canvas and not on the editor screen, because the offer is made from the train menu
// while that screen is still hidden.
void BuildOffer(TrainRedactor* r, Transform* canvas) {
    GameObject* offer = ui::HiddenPanel(te::Offer, canvas, {0, 0}, {900, 400});
    r->redactorNonAvailableProvideWatchingAdsCanvas = offer;
    r->redactorNonAvailableProvideWatchingAdsCanvasLogText = ui::Localized(
        ui::Label(te::OfferText, offer->transform(), {0, 100}, {850, 120}, "Watch an advert to open the train editor"));
    ui::LocalizedButton(te::WatchAd, offer->transform(), {-180, -100}, {300, 90}, "Watch AD")
        ->onClick.AddListener([r] { r->ShowRewardedAd(); }, r);
    ui::LocalizedButton(te::CancelOffer, offer->transform(), {180, -100}, {300, 90}, "Cancel")
        ->onClick.AddListener([r] { r->CancelWatchingAdsPressed(); }, r);
}

}  // namespace

// controller and its trainData are dereferenced unchecked and must exist. cameras may be null,
// which leaves the camera and joystick fields as they were, and a missing train menu canvas leaves
// out the two menu buttons. treadmill and traffic are just stored.
TrainRedactor* BuildTrainEditor(Transform* canvas, DefaultTrainController* controller, LocationsLoadManager* treadmill,
                                DefaultCamerasManager* cameras, GameObject* traffic) {
    // Lives until the return, so the components are added and wired inside one scope, including
    // the fields set long after AddComponent.
    engine::Runtime::ConstructionScope construction(engine::Runtime::Current());
    SO::TrainsDB& db = *controller->trainData;
    auto* root = GameObject::Create(te::Root);
    auto* r = root->AddComponent<TrainRedactor>();
    auto* saver = root->AddComponent<TrainSaveManager>();
    // Redactor and saver get the address of the same catalogue the buttons are built from, so an
    // index means the same vehicle throughout. The catalogue has to outlive them.
    r->trainData = &db;
    r->carriageMoveSpeed = kCarriageMoveSpeed;
    r->trainController = controller;
    r->locationsLoadManager = treadmill;
    r->camerasManager = cameras;
    r->npcMovable = traffic;
    r->mainMenuCanvas = controller->trainSelectMenuCanvas;
    r->trainControlCanvas = controller->trainControlCanvas;
    r->cameraContainer = controller->gameObject();
    GameObject* theTrain = BuildTheTrain(controller);
    r->theTrain = theTrain;
    r->triggerTrain = theTrain->GetComponent<engine::BoxCollider>();
    if (cameras) {
        r->frontCam = cameras->outsideCabin;
        r->nearCam = cameras->insideCabin;
        if (cameras->noclip)
            if (auto* walker = cameras->noclip->GetComponent<DefaultFpc>(); walker && walker->j)
                r->joystick = walker->j->gameObject();
    }
    saver->trainData = &db;
    saver->customTrain = theTrain;
    saver->redactor = r;

    GameObject* screen = Hidden(ui::Panel(te::Screen, canvas, {0, 0}, {1280, 720})->gameObject());
    r->redactorCanvas = screen;
    BuildLocomotives(r, screen->transform(), db);
    BuildCarriages(r, screen->transform(), db);
    BuildTools(r, saver, screen->transform());
    // Under the screen, so it goes with the editor once the drive starts.
    BuildSaveWindow(r, saver, screen->transform());
    BuildOffer(r, canvas);

    if (controller->trainSelectMenuCanvas) {
        Transform* menu = controller->trainSelectMenuCanvas->transform();
        engine::Button* open = ui::LocalizedButton(te::MenuButton, menu, {-540, -250}, {160, 80}, "Editor");
        open->onClick.AddListener([r] { r->MainMenuRedactorButtonPressed(); }, r);
        // Below the distance the button says how far the player still has to drive.
        const int unlockKm = SO::EditorUnlockKm(db);
        open->gameObject()->AddComponent<KmButtonInteractableCheck>()->minKM = unlockKm;
        engine::Button* advert = ui::LocalizedButton(te::AdvertButton, menu, {-540, -165}, {160, 70}, "Editor for an ad");
        ui::CaptionOf(advert)->fontSize = 16;
        // Same handler as the plain button, so the choice between editor and offer is not made
        // here.
        advert->onClick.AddListener([r] { r->MainMenuRedactorButtonPressed(); }, r);
        // The lock reads the distance as the scene starts; so does this choice.
        advert->gameObject()->SetActive(engine::KeyValueStore::Current().GetInt("km", 0) < unlockKm);
    }
    return r;
}

}  // namespace content
