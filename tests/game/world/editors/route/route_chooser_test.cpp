/*
 * Drives the route chooser as a player would, from the offered choice between default and own
 * route through route building, saving and loading to the start of the drive. The fixture prepares
 * one train, one route and four locations, then builds a scene around them; the tests tap and type
 * through the UI driver and read back widgets, the store, the log and the controller. A test may
 * build the scene again for a fresh chooser, while the data and the store carry over. Before the
 * editor's widgets can be used, the choice must be offered and "create your own" pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/parts/RouteChooser.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/data/SO/RoutesDB.h"
#include "game/data/SO/TrainsDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/RouteChooserLink.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/editors/RouteSerializer.h"
#include "game/world/editors/route/RouteRedactor.h"
#include "game/world/editors/route/RouteSaveManager.h"
#include "game/world/editors/route/TrainRedactorLink.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;
namespace rc = content::route_chooser;

namespace {

// Stands in for the train editor: it lives on the editor's screen, which is hidden while the
// chooser is open.
struct FakeTrainEditor : Component, ITrainRedactorLink {
    // Counts calls instead of setting a flag, so a test can tell one finish from two.
    int finishes = 0;
    void FinishUsingRedactorAndGoNext() override { ++finishes; }
};

// The free-drive pieces the chooser talks to, with the chooser built by the scene helper, so
// every press goes through the event system to the widgets a player sees.
struct RouteChooserTest : ::testing::Test {
    // The driver is built from the harness, and members are initialised in declaration order, so h
    // has to stay above ui.
    test::Harness h;
    test::UiDriver ui{h};
    // The databases hold plain pointers to train and route below. As fixture members these stay in
    // place while a test replaces the scene.
    SO::TrainsDB trains;
    SO::TrainData train;
    SO::RoutesDB routes;
    SO::RouteData route;
    DefaultTrainController* c = nullptr;
    LocationsLoadManager* treadmill = nullptr;
    RouteRedactor* r = nullptr;
    FakeTrainEditor* editor = nullptr;
    GameObject *menu = nullptr, *editorScreen = nullptr, *root = nullptr;
    Button* start = nullptr;

    // Fills in the data once and then builds the first scene. A later Build reuses this data, so
    // nothing here may depend on objects of a particular scene.
    void SetUp() override {
        auto& a = h.rt().assets();
        train.name = "first";
        train.Prefab = &a.AddTemplate("model_first", [] { return GameObject::Create("model_first"); });
        trains.AllTrains = {&train};
        trains.DisplaySpeedScale = -30;
        trains.AeroTrainIndex = -1;
        route.RoutePoints = {"A", "B"};
        route.RouteDistances = {1};
        routes.Routes = {&route};
        // Template names decide the panels: 0 stations, 1 and 3 regular, 2 crash.
        const char* tpl[] = {"loc_station_village", "loc_forest", "loc_crash_site", "loc_field"};
        // The position in this list is the location index that buttons, saved routes and the
        // editor use. The names below must keep the same order: index 1 is loc_forest here and
        // "Forest" there.
        for (const char* n : tpl)
            routes.AllLocations.push_back(&a.AddTemplate(n, [n] { return GameObject::Create(n); }));
        routes.AllLocationNames = {"Village", "Forest", "Crash site", "Field"};
        Build();
    }

    // Loads the scene and points every scene member of the fixture at its new objects. A test that
    // calls it again gets an unused chooser and an editor whose finish count is 0, but any object
    // pointer it kept itself belongs to the earlier scene.
    void Build() {
        h.LoadScene("drive", [&] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            menu = test::UiDriver::MakeRect("menu", canvas->transform(), {0, 0}, {1280, 720})->gameObject();
            editorScreen = test::UiDriver::MakeRect("trainEditor", canvas->transform(), {0, 0}, {10, 10})->gameObject();
            editor = editorScreen->AddComponent<FakeTrainEditor>();
            auto* trainObject = GameObject::Create("controller");
            c = trainObject->AddComponent<DefaultTrainController>();
            c->trainData = &trains;
            c->trainSelectMenuCanvas = menu;
            treadmill = GameObject::Create("treadmill")->AddComponent<LocationsLoadManager>();
            treadmill->routesDB = &routes;
            treadmill->train = trainObject;
            treadmill->locationStorage = GameObject::Create("storage");
            treadmill->maxZPos = -1e6f;
            c->locationsLoadManager = treadmill;
            start = test::UiDriver::MakeButton("start", menu->transform(), {0, -200});
            // The button goes through the controller, not straight to the chooser, so the tests
            // also cover the controller's decision to offer the choice before it starts the drive.
            start->onClick.AddListener([this] { c->MainMenuSubmitButtonPressed(); }, c);
            r = content::BuildRouteChooser(canvas->transform(), menu, editorScreen, &routes);
            root = r->gameObject();
        });
        h.Step();
        h.Step();
    }

    // Looks through inactive objects too, so a hidden panel can be found and checked. The first
    // match wins, which is why a widget name that repeats in the slot rows needs its row passed as
    // under. An unknown name records a failure and gives null; Shown and Interactable use the
    // result unchecked and need a name that exists.
    GameObject* Find(const std::string& name, GameObject* under = nullptr) {
        for (auto* t : (under ? under : root)->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    template <class T> T* Get(const std::string& name, GameObject* under = nullptr) {
        GameObject* go = Find(name, under);
        return go ? go->GetComponent<T>() : nullptr;
    }
    GameObject* Slot(int i) { return Find(rc::SlotRow(i)); }
    // A failed ASSERT leaves just this helper, not the calling test, so the test goes on after a
    // missed tap.
    void Tap(const std::string& name, GameObject* under = nullptr) { ASSERT_TRUE(ui.Tap(Find(name, under))) << name; }
    // Adds to what the field already holds rather than replacing it: typing "   " and then "Ring"
    // leaves "   Ring". Use SetText on the field where a test needs a clean value.
    void Type(const std::string& fieldName, const std::string& text, GameObject* under = nullptr) {
        Tap(fieldName, under);
        InputSystem::Current().Text(text);
        h.Step();
        h.Step();  // the editor reads the field once per frame
    }
    // The rows configure themselves when the window first shows, at the next frame's start.
    void OpenSaves() {
        Tap(rc::OpenSaves);
        h.Step();
    }
    // Asks for visibility through all parents, so an active panel on a hidden screen counts as not
    // shown.
    bool Shown(const std::string& name) { return Find(name)->activeInHierarchy(); }
    bool Interactable(const std::string& name, GameObject* under = nullptr) {
        return Get<Button>(name, under)->interactable();
    }
    std::string RouteText() { return Get<TextLabel>(rc::RouteText)->text(); }
    std::string EditorName() { return Get<InputField>(rc::NameField)->text(); }

    // The train menu's start button, then "create your own route".
    void OpenEditor() {
        ASSERT_TRUE(ui.Tap(start->gameObject()));
        Tap(rc::CreateOwn);
    }
};

TEST_F(RouteChooserTest, MenuStartOffersTheChoiceAndTheDefaultRouteStartsTheDrive) {
    EXPECT_FALSE(Shown(rc::TypeScreen));
    ASSERT_TRUE(ui.Tap(start->gameObject()));
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(Shown(rc::TypeScreen));
    EXPECT_FALSE(c->gameStarted);

    Tap(rc::ChooseDefault);
    EXPECT_TRUE(c->gameStarted);
    EXPECT_FALSE(treadmill->IsCustomRouteApplied);
    EXPECT_EQ(editor->finishes, 0);
    // activeSelf is stricter than Shown here: the screens must be switched off themselves, not
    // merely hidden by a parent.
    EXPECT_FALSE(Find(rc::TypeScreen)->activeSelf());
    EXPECT_FALSE(Find(rc::EditorScreen)->activeSelf());
    // The choice is offered once per scene.
    EXPECT_EQ(FindObjectOfType<IRouteChooser>(), nullptr);
    EXPECT_EQ(FindObjectOfType<RouteRedactor>(), nullptr);
}

TEST_F(RouteChooserTest, BuiltRouteIsSubmittedOnlyWithANameAndALocation) {
    OpenEditor();
    EXPECT_FALSE(Shown(rc::TypeScreen));
    EXPECT_TRUE(Shown(rc::EditorScreen));
    EXPECT_TRUE(Shown(rc::RegularPanel));
    EXPECT_FALSE(Shown(rc::StationsPanel));
    // The text opens with the name of location 0 even while the route is empty.
    EXPECT_EQ(RouteText(), "Village");
    EXPECT_FALSE(Interactable(rc::Submit));
    EXPECT_TRUE(Shown(rc::NameHint));

    // Both locations sit on the regular panel, which is open from the start, so no category has to
    // be chosen first.
    Tap(rc::LocationButton(1));
    Tap(rc::LocationButton(3));
    EXPECT_EQ(RouteText(), "Village; Forest; Field");
    Type(rc::NameField, "   ");
    EXPECT_FALSE(Interactable(rc::Submit));  // a name of spaces is no name
    EXPECT_TRUE(Shown(rc::NameHint));
    Type(rc::NameField, "Ring");
    EXPECT_TRUE(Interactable(rc::Submit));
    EXPECT_FALSE(Shown(rc::NameHint));

    Tap(rc::Submit);
    EXPECT_TRUE(treadmill->IsCustomRouteApplied);
    // The blank check ignores the spaces, but the submitted name keeps them: the three typed
    // first, then "Ring".
    EXPECT_EQ(treadmill->CustomRouteName, "   Ring");
    // Counts the two added locations; the "Village" that opens the text is not part of the route.
    EXPECT_EQ(treadmill->GetCustomRouteLength(), 2);
    EXPECT_TRUE(c->gameStarted);
    EXPECT_EQ(FindObjectOfType<RouteRedactor>(), nullptr);
}

TEST_F(RouteChooserTest, ANameOfUnicodeWhiteSpaceIsNoName) {
    OpenEditor();
    Tap(rc::LocationButton(1));
    // Each value replaces the one before. The last blank comes after a valid name, so it also
    // shows that the button is switched off again, not just left off.
    const std::pair<const char*, bool> cases[] = {
        {"\u00A0\u00A0", false},  // no-break spaces
        {"\u3000", false},         // ideographic space
        {"\u2009\t\u202F", false},
        {"\u2028", false},  // line separator
        {"\u00A0Кільце", true},
        {"\u00A0", false},
    };
    for (auto [name, submittable] : cases) {
        Get<InputField>(rc::NameField)->SetText(name);
        h.Step();
        EXPECT_EQ(Interactable(rc::Submit), submittable) << name;
        EXPECT_EQ(Shown(rc::NameHint), !submittable) << name;
    }
}

TEST_F(RouteChooserTest, CategoryPanelsAndDeletingTheLastLocation) {
    OpenEditor();
    Tap(rc::CatStations);
    EXPECT_TRUE(Shown(rc::StationsPanel));
    EXPECT_FALSE(Shown(rc::RegularPanel));
    EXPECT_FALSE(Shown(rc::CrashPanel));
    Tap(rc::LocationButton(0));
    Tap(rc::CatCrash);
    EXPECT_TRUE(Shown(rc::CrashPanel));
    EXPECT_FALSE(Shown(rc::StationsPanel));
    Tap(rc::LocationButton(2));
    // The first "Village" is the fixed opening, the second is location 0 added by its button.
    EXPECT_EQ(RouteText(), "Village; Village; Crash site");
    EXPECT_TRUE(Interactable(rc::DeleteLocation));

    // Two deletions for two added locations empty the list; the opening name stays because it was
    // never in it.
    Tap(rc::DeleteLocation);
    Tap(rc::DeleteLocation);
    EXPECT_EQ(r->GetLocationsCount(), 0);
    EXPECT_EQ(RouteText(), "Village");
    EXPECT_FALSE(Interactable(rc::DeleteLocation));
}

TEST_F(RouteChooserTest, RouteTextIsInThePlayersLanguage) {
    Localization::Localization::LoadLocalization();
    Localization::Localization::state()._currentLanguage = "ru";
    OpenEditor();
    Tap(rc::LocationButton(1));
    Tap(rc::LocationButton(3));
    // The added locations are translated, while the opening name stays as the database has it.
    EXPECT_EQ(RouteText(), "Village; Лес; Поле");
}

TEST_F(RouteChooserTest, BadLocationIndexesAreRefusedOrSkipped) {
    OpenEditor();
    r->AddLocation(1);
    // With four locations the valid indexes are 0 to 3, so these are the nearest values outside on
    // either side. No button carries them, hence the direct calls.
    for (int bad : {-1, 4}) {
        r->AddLocation(bad);
        EXPECT_TRUE(h.LogContains(LogLevel::Error, "[RouteRedactor] Некорректный индекс локации: " + std::to_string(bad)));
    }
    EXPECT_EQ(r->collectedLocationIndexes(), (std::vector<int32_t>{1}));

    RedactorRouteData loaded("Old", {3, 7, -2, 1});
    r->ConfigureLoadedRoute(&loaded);
    // Loading replaces the route built so far: appending would give 1, 3, 1. The valid indexes
    // keep their saved order once 7 and -2 are dropped.
    EXPECT_EQ(r->collectedLocationIndexes(), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(EditorName(), "Old");
    EXPECT_EQ(RouteText(), "Village; Field; Forest");
    for (int stale : {7, -2})
        EXPECT_TRUE(h.LogContains(LogLevel::Warning,
                                  "[RouteRedactor] Пропущен устаревший индекс локации: " + std::to_string(stale)));

    // A route with no usable location still loads: it empties the list and brings its name along.
    RedactorRouteData allStale("Gone", {9});
    r->ConfigureLoadedRoute(&allStale);
    EXPECT_EQ(r->GetLocationsCount(), 0);
    EXPECT_EQ(EditorName(), "Gone");
}

TEST_F(RouteChooserTest, FromTheTrainEditorEitherChoiceFinishesTheEditor) {
    for (bool submit : {false, true}) {
        SCOPED_TRACE(submit ? "submit" : "default");
        // A finished choice removes the chooser from the scene, so the second round needs a new
        // one. The new editor also starts its count at 0, which lets both rounds expect exactly 1.
        Build();
        // The train editor's done button, through the interface it looks the chooser up by.
        FindObjectOfType<IRouteChooser>()->OfferChooseRouteType(IRouteChooser::RouteRedactorMode::Redactor);
        h.Step();
        EXPECT_FALSE(editorScreen->activeSelf());
        EXPECT_TRUE(menu->activeSelf());
        if (submit) {
            Tap(rc::CreateOwn);
            Tap(rc::LocationButton(3));
            Type(rc::NameField, "Loop");
            Tap(rc::Submit);
        } else {
            Tap(rc::ChooseDefault);
        }
        EXPECT_TRUE(editorScreen->activeSelf());
        EXPECT_EQ(editor->finishes, 1);
        // Unlike a choice made from the train menu, this one hands control back to the train
        // editor and leaves the drive unstarted.
        EXPECT_FALSE(c->gameStarted);
        EXPECT_EQ(treadmill->IsCustomRouteApplied, submit);
        EXPECT_EQ(FindObjectOfType<RouteRedactor>(), nullptr);
    }
}

// The save window belongs to the editor: whatever ends the choice takes it away too.
TEST_F(RouteChooserTest, SubmittingWithTheSaveWindowOpenHidesTheWindow) {
    OpenEditor();
    Type(rc::NameField, "Ring");
    Tap(rc::LocationButton(1));
    OpenSaves();
    ASSERT_TRUE(Shown(rc::SaveWindow));
    // The window takes the presses meant for the screen behind it; the choice ends all the same
    // when something else submits it.
    GameObject* submit = Find(rc::Submit);
    // Proves that the window covers the button, so a tap could not submit; the click listeners are
    // therefore invoked directly below.
    EXPECT_FALSE(ui.Reaches(submit));
    {
        engine::Runtime::Scope scope(h.rt());
        submit->GetComponent<engine::Button>()->onClick.Invoke();
    }
    h.Step();
    EXPECT_TRUE(c->gameStarted);
    EXPECT_FALSE(Shown(rc::EditorScreen));
    EXPECT_FALSE(Shown(rc::SaveWindow));
}

TEST_F(RouteChooserTest, SlotSavesLoadsAndFreesAndIsReadOnlyWhileUsed) {
    OpenEditor();
    Type(rc::NameField, "Ring");
    OpenSaves();
    EXPECT_TRUE(Shown(rc::SaveWindow));
    GameObject* slot = Slot(0);
    EXPECT_FALSE(Interactable(rc::SlotLoad, slot));
    EXPECT_FALSE(Interactable(rc::SlotDelete, slot));

    // Pressing the empty field of a free slot offers the route's name; typing there renames it.
    Type(rc::SlotField, " Two", slot);
    // The press fills in "Ring" and the typed " Two" is added to it. The result goes back to the
    // editor's own name as well.
    EXPECT_EQ(Get<InputField>(rc::SlotField, slot)->text(), "Ring Two");
    EXPECT_EQ(EditorName(), "Ring Two");
    EXPECT_FALSE(Interactable(rc::SlotSave, slot));  // nothing to save yet

    // The window covers the location buttons, so it must be closed before any of them can be
    // tapped.
    Tap(rc::CloseSaves);
    Tap(rc::LocationButton(1));
    Tap(rc::LocationButton(3));
    OpenSaves();
    EXPECT_TRUE(Interactable(rc::SlotSave, slot));
    Tap(rc::SlotSave, slot);
    // A slot takes two keys, one for the name shown in its row and one for the serialized route.
    EXPECT_EQ(h.store().GetString(rc::SlotNameKey(0)), "Ring Two");
    auto saved = RouteSerializer::Deserialize(h.store().GetString(rc::SlotRecordKey(0)));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, RedactorRouteData("Ring Two", {1, 3}));
    EXPECT_FALSE(h.store().dirty());  // written out at once

    // Used: loadable, deletable, never overwritten, its name fixed.
    h.Step();
    EXPECT_TRUE(Interactable(rc::SlotLoad, slot));
    EXPECT_TRUE(Interactable(rc::SlotDelete, slot));
    // The editor still has a name and two locations, so it is the used slot that blocks saving,
    // not an incomplete route.
    EXPECT_FALSE(Interactable(rc::SlotSave, slot));
    Type(rc::SlotField, "x", slot);
    EXPECT_EQ(Get<InputField>(rc::SlotField, slot)->text(), "Ring Two");

    // Change the editor, then load the slot back; a load closes the window.
    Tap(rc::CloseSaves);
    // Leaves the editor with one location and the name "Ring Two!", so the load has to restore
    // both the list and the name.
    Tap(rc::DeleteLocation);
    Type(rc::NameField, "!");
    OpenSaves();
    Tap(rc::SlotLoad, slot);
    EXPECT_FALSE(Shown(rc::SaveWindow));
    EXPECT_EQ(r->GetCreatedRoute(), RedactorRouteData("Ring Two", {1, 3}));

    OpenSaves();
    Tap(rc::SlotDelete, slot);
    EXPECT_FALSE(h.store().HasKey(rc::SlotNameKey(0)));
    EXPECT_FALSE(h.store().HasKey(rc::SlotRecordKey(0)));
    EXPECT_FALSE(Interactable(rc::SlotLoad, slot));
    EXPECT_EQ(Get<InputField>(rc::SlotField, slot)->text(), "");
    EXPECT_FALSE(Get<InputField>(rc::SlotField, slot)->readOnly);
}

TEST_F(RouteChooserTest, SavedRecordCarriesTheEditorNameAndTheRowItsOwn) {
    OpenEditor();
    Tap(rc::LocationButton(1));
    OpenSaves();
    GameObject* slot = Slot(1);
    // The editor has no name yet, so the press has none to offer and the slot's text is just
    // "Mine", which becomes the editor's name too.
    Type(rc::SlotField, "Mine", slot);
    Tap(rc::CloseSaves);
    // Typing in the editor's own field leaves the slot's text alone.
    Type(rc::NameField, "X");
    EXPECT_EQ(EditorName(), "MineX");
    OpenSaves();
    EXPECT_EQ(Get<InputField>(rc::SlotField, slot)->text(), "Mine");
    Tap(rc::SlotSave, slot);
    EXPECT_EQ(h.store().GetString(rc::SlotNameKey(1)), "Mine");
    // The row was saved as "Mine", but the record holds the editor's name at the time of saving,
    // so the two can differ.
    EXPECT_EQ(RouteSerializer::Deserialize(h.store().GetString(rc::SlotRecordKey(1)))->GetName(), "MineX");
}

TEST_F(RouteChooserTest, UnreadableSlotRecordsChangeNothing) {
    struct Case {
        const char* record;  // nullptr: the record key is absent
        LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {nullptr, LogLevel::Warning, "[RouteSaveManager] Слот '" + rc::SlotRecordKey(2) + "' пуст."},
        {"", LogLevel::Warning, "[RouteSaveManager] Слот '" + rc::SlotRecordKey(2) + "' пуст."},
        // Name length 0, one location, one stray byte.
        {"AAAAAAEAAAAAAAAAAA==", LogLevel::Error, "[RouteSaveManager] Повреждённые данные списка локаций."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // The name key alone makes the row count as used, so its load button can be pressed even
        // where the record is absent.
        h.store().SetString(rc::SlotNameKey(2), "Named");
        if (k.record) h.store().SetString(rc::SlotRecordKey(2), k.record);
        else h.store().DeleteKey(rc::SlotRecordKey(2));
        // The rows read the store when the window first shows, so the keys are set before a new
        // scene with unshown rows is built.
        Build();
        OpenEditor();
        Tap(rc::LocationButton(3));
        Type(rc::NameField, "Keep");
        OpenSaves();
        Tap(rc::SlotLoad, Slot(2));
        EXPECT_TRUE(h.LogContains(k.level, k.line));
        // A successful load closes the window; a failed one leaves it open and keeps the route
        // being edited.
        EXPECT_TRUE(Shown(rc::SaveWindow));
        EXPECT_EQ(r->GetCreatedRoute(), RedactorRouteData("Keep", {3}));
    }
}

}  // namespace
