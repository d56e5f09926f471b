/*
 * Builds the route chooser's screens in code and joins them to the components that run them.
 * BuildRouteChooser creates one root object holding the chooser and the save manager, then passes
 * them down through the screen builders, which create hidden panels and store the pointers in the
 * components' fields. The location catalogue is read once, so the buttons reflect its content at
 * build time. The presses wired here go straight from a button's listener to the chooser, the save
 * manager or a slot.
 */
#include "content/scenes/parts/RouteChooser.h"

#include "content/ui/ScrollList.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/SO/RoutesDB.h"
#include "game/world/editors/route/PointerDownNotifier.h"
#include "game/world/editors/route/RouteRedactor.h"
#include "game/world/editors/route/RouteSaveManager.h"
#include "game/world/editors/route/RouteSaveSlot.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace route_chooser {
std::string SlotRow(int slot) { return "RouteSlot" + std::to_string(slot); }
std::string SlotNameKey(int slot) { return "routeSlotName" + std::to_string(slot); }
// Saved routes are reached through this key and the name key above, so a changed format would no
// longer find records already stored. Slot 2 gives "routeSlotData2".
std::string SlotRecordKey(int slot) { return "routeSlotData" + std::to_string(slot); }
std::string LocationButton(int index) { return "Location" + std::to_string(index); }
}  // namespace route_chooser

namespace {

namespace rc = route_chooser;

using ui::Field;
using ui::HiddenPanel;
using ui::Localized;

engine::Button* Button(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       const std::string& caption) {
    return ui::LocalizedButton(name, parent, position, size, caption);
}

void BuildTypeScreen(RouteRedactor* r, Transform* root) {
    GameObject* screen = HiddenPanel(rc::TypeScreen, root, {0, 0}, {1280, 720});
    r->selectRouteTypeCanvas = screen;
    Localized(ui::Label("Title", screen->transform(), {0, 200}, {900, 80}, "Choose a route", 32));
    r->chooseDefault = Button(rc::ChooseDefault, screen->transform(), {-250, 0}, {400, 120}, "Default route");
    r->createOwn = Button(rc::CreateOwn, screen->transform(), {250, 0}, {400, 120}, "Create your own route");
}

// The three panels take up the same rectangle, so they would overlap if shown together; each
// starts hidden. Throughout the method index 0 is stations, 1 is regular and 2 is crash: names,
// panels, lists and placed all depend on that order.
void BuildLocationPanels(RouteRedactor* r, Transform* screen, const SO::RoutesDB& routes) {
    GameObject* panels[3];
    // A category with more locations than the panel shows scrolls up and down.
    ui::ScrollList lists[3];
    const char* names[3] = {rc::StationsPanel, rc::RegularPanel, rc::CrashPanel};
    for (int i = 0; i < 3; ++i) {
        panels[i] = engine::RectTransform::Create(names[i], screen)->gameObject();
        panels[i]->GetComponent<engine::RectTransform>()->SetSizeDelta({1200, 260});
        panels[i]->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -40});
        lists[i] = ui::MakeScrollList(panels[i]->GetComponent<engine::RectTransform>(),
                                      CustomScrollView::CustomGridScroller::ScrollAxis::Vertical);
        panels[i]->SetActive(false);
    }
    r->catStations = panels[0];
    r->catRegular = panels[1];
    r->catCrash = panels[2];
    int placed[3] = {0, 0, 0};
    for (size_t i = 0; i < routes.AllLocations.size(); ++i) {
        // A null catalogue entry still gets a button: its empty name falls through to the regular
        // panel, and i stays in step with the catalogue.
        const std::string tpl = routes.AllLocations[i] ? routes.AllLocations[i]->name : std::string();
        // Stations are tested first, so "crash_station" goes to panel 0, not 2. The match is
        // case-sensitive: "Station" with a capital lands in the regular panel.
        const int category = tpl.find("station") != std::string::npos ? 0 : tpl.find("crash") != std::string::npos ? 2 : 1;
        // Counting per category fills each grid without gaps, however the categories are mixed in
        // the catalogue. The eighth button of a panel has n = 7, so x = -480 + 240 * 2 = 0 and y =
        // 80 - 90 * 1 = -10.
        const int n = placed[category]++;
        // The name list may be shorter than the location list; locations past its end show their
        // template name.
        const std::string caption = i < routes.AllLocationNames.size() ? routes.AllLocationNames[i] : tpl;
        engine::Button* b = Button(rc::LocationButton(static_cast<int>(i)), lists[category].content->transform(),
                                   {-480.0f + 240.0f * static_cast<float>(n % 5), 80.0f - 90.0f * static_cast<float>(n / 5)},
                                   {220, 70}, caption);
        // The listener carries the catalogue index, not the position n, because positions repeat
        // across the three panels.
        b->AddClickListener([r](int index) { r->AddLocation(index); }, static_cast<int>(i), r);
    }
    // From the panel's top to the bottom of the last row of five.
    for (int i = 0; i < 3; ++i) {
        // Rounds up to whole rows: 7 buttons give (7 + 4) / 5 = 2 rows and a depth of 85 + 90 =
        // 175. An empty category gives 0 rows and is left unfitted.
        const int rowsUsed = (placed[i] + 4) / 5;
        if (rowsUsed > 0) ui::FitScrollList(lists[i], 85.0f + 90.0f * static_cast<float>(rowsUsed - 1));
    }
}

void BuildSaveWindow(RouteRedactor* r, RouteSaveManager* saver, Transform* root) {
    GameObject* window = HiddenPanel(rc::SaveWindow, root, {0, 0}, {1000, 600});
    saver->saveLoadCanvas = window;
    Localized(ui::Label("Title", window->transform(), {0, 250}, {900, 60}, "Saved routes", 28));
    for (int slot = 0; slot < rc::SlotCount; ++slot) {
        // Rows sit at 150, 50, -50 and -150, 80 high with 20 between them. A fifth row would land
        // at -250, on top of the close button.
        auto* row = ui::Panel(rc::SlotRow(slot), window->transform(), {0, 150.0f - 100.0f * static_cast<float>(slot)},
                              {960, 80});
        auto* s = row->gameObject()->AddComponent<RouteSaveSlot>();
        s->slotNameTag = rc::SlotNameKey(slot);
        s->slotSaveTag = rc::SlotRecordKey(slot);
        s->saver = saver;
        s->redactor = r;
        // The input field and the buttons used below are not set in this method, so the row has to
        // be built before the listeners are attached.
        ui::BuildSlotRow(s, row->transform());
        s->nameInput->gameObject()->AddComponent<PointerDownNotifier>()->onPointerDown.AddListener(
            [s] { s->OnInputFieldPointerDown(); }, s);
        s->loadButton->onClick.AddListener([s] { s->LoadRoute(); }, s);
        s->saveButton->onClick.AddListener([s] { s->SaveRoute(); }, s);
        s->deleteButton->onClick.AddListener([s] { s->DeleteSlot(); }, s);
    }
    auto* close = Button(rc::CloseSaves, window->transform(), {0, -250}, {200, 70}, "Close");
    close->onClick.AddListener([saver] { saver->CloseSaveWindow(); }, saver);
}

void BuildEditorScreen(RouteRedactor* r, RouteSaveManager* saver, Transform* root, const SO::RoutesDB& routes) {
    GameObject* screen = HiddenPanel(rc::EditorScreen, root, {0, 0}, {1280, 720});
    r->routeRedactorCanvas = screen;
    Transform* t = screen->transform();
    r->nameInput = Field(rc::NameField, t, {-300, 290}, {500, 70});
    engine::TextLabel* hint =
        Localized(ui::Label(rc::NameHint, r->nameInput->transform(), {0, 0}, {500, 70}, "Enter the route name"));
    hint->color = engine::Color(0.4f, 0.4f, 0.4f, 1);
    r->hintName = hint->gameObject();
    r->roteOutput = ui::Label(rc::RouteText, t, {0, 200}, {1200, 80}, "", 20);
    r->buttonCatStations = Button(rc::CatStations, t, {-300, 120}, {260, 60}, "Stations");
    r->buttonCatRegular = Button(rc::CatRegular, t, {0, 120}, {260, 60}, "Regular");
    r->buttonCatCrash = Button(rc::CatCrash, t, {300, 120}, {260, 60}, "Crash");
    BuildLocationPanels(r, t, routes);
    r->deleteLocationButton = Button(rc::DeleteLocation, t, {-400, -290}, {260, 80}, "Delete last");
    // Unlike the other buttons of this screen, this one is not stored in the chooser, so its press
    // is wired here, directly to the save manager.
    auto* open = Button(rc::OpenSaves, t, {0, -290}, {260, 80}, "Saved routes");
    ui::AddIcon(open, "save");
    open->onClick.AddListener([saver] { saver->OpenSaveWindow(); }, saver);
    r->submitButton = Button(rc::Submit, t, {400, -290}, {260, 80}, "GO");
}

}  // namespace

RouteRedactor* BuildRouteChooser(Transform* canvas, GameObject* trainSelectMenu, GameObject* trainRedactorCanvas,
                                 SO::RoutesDB* routes) {
    auto& rt = engine::Runtime::Current();
    engine::Runtime::ConstructionScope construction(rt);
    SO::RoutesDB& db = routes ? *routes : SO::Catalogue::Current().routes;
    // The root stays active so the train menu's lookup finds the chooser while its screens are hidden.
    auto* root = ui::Panel(rc::Root, canvas, {0, 0}, {1280, 720});
    auto* r = root->gameObject()->AddComponent<RouteRedactor>();
    auto* saver = root->gameObject()->AddComponent<RouteSaveManager>();
    // The chooser is given the address, so a catalogue passed in must outlive it. The location
    // buttons are numbered from this same object, which keeps their indexes in agreement with it.
    r->routesDB = &db;
    r->trainSelectMenuCanvas = trainSelectMenu;
    r->trainRedactorCanvas = trainRedactorCanvas;
    saver->routeRedactor = r;
    BuildTypeScreen(r, root->transform());
    // Sets r->routeRedactorCanvas, which is dereferenced below as the save window's parent.
    BuildEditorScreen(r, saver, root->transform(), db);
    // Inside the editor screen, so whatever hides the editor takes the window with it; built
    // last so it covers the editor it opens from.
    BuildSaveWindow(r, saver, r->routeRedactorCanvas->transform());
    return r;
}

}  // namespace content
