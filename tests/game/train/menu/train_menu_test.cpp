/*
 * Plays through the train menu with simulated taps and checks what the controller shows and
 * starts. SetUp fills a catalogue of four trains and two routes, and Build loads a scene whose
 * buttons call the controller, then steps twice. A test sets the stored distance or a train's
 * flags, taps a train, taps start and reads the labels, the switched objects and gameStarted. The
 * catalogue and the harness outlive a Build, so a second Build gives new scene objects over the
 * same train data.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SO/RoutesDB.h"
#include "game/data/SO/TrainsDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/RouteChooserLink.h"
#include "game/world/LocationsLoadManager.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// Counts calls instead of setting a flag, so that a double registration can be told from a single
// one.
struct Listener : Component, DefaultTrainController::IOnControllerListener {
    int started = 0;
    void OnGameStarted() override { ++started; }
};

// Records the offer and does nothing more, so a drive that waits for the player's choice stays
// unstarted. Build hands the controller no pointer to it.
struct Chooser : Component, IRouteChooser {
    int offers = 0;
    void OfferChooseRouteType(RouteRedactorMode mode) override {
        EXPECT_EQ(mode, RouteRedactorMode::Default);
        ++offers;
    }
};

// The train menu as a player sees it: one button per catalogue train and the start button.
struct TrainMenuTest : ::testing::Test {
    // h has to stay above ui: members are built in declaration order and ui is made from h.
    test::Harness h;
    test::UiDriver ui{h};
    SO::TrainsDB db;
    // The catalogue holds pointers into this array, and flags changed by one Build or test row
    // stay in place for the next.
    SO::TrainData trains[4];
    SO::RoutesDB routes;
    SO::RouteData route, airport;
    DefaultTrainController* c = nullptr;
    LocationsLoadManager* treadmill = nullptr;
    std::vector<Button*> trainButtons;
    Button* start = nullptr;
    TextLabel* caption = nullptr;
    TextLabel* status = nullptr;
    GameObject *menu = nullptr, *controls = nullptr, *locker = nullptr, *icon = nullptr, *informator = nullptr,
               *traffic = nullptr;

    void SetUp() override {
        auto& a = h.rt().assets();
        const char* names[] = {"first", "advert", "far", "airport"};
        // 0 is open from the start, -1 puts train 1 under the advert rule, and 50 makes train 2
        // depend on distance. As the largest value, 50 also sets the distance at which the route
        // chooser is offered.
        int minKm[] = {0, -1, 50, 0};
        for (int i = 0; i < 4; ++i) {
            std::string n = names[i];
            trains[i].name = n;
            trains[i].MinKm = minKm[i];
            // The name is captured by copy because n ends with each pass of the loop while the
            // template is used later. The model's name is how tests tell which train was placed.
            trains[i].Prefab = &a.AddTemplate("model_" + n, [n] { return GameObject::Create("model_" + n); });
            db.AllTrains.push_back(&trains[i]);
        }
        db.DisplaySpeedScale = -30;
        // Index 3 is the "airport" entry, the one that brings up the icon and the airport route.
        db.AeroTrainIndex = 3;
        route.RoutePoints = {"A", "B"};
        route.RouteDistances = {1};
        // The first point differs from the ordinary route's "A", so the loaded city name reveals
        // which route was taken.
        airport.RoutePoints = {"Central", "Airport"};
        airport.RouteDistances = {1};
        routes.Routes = {&route};
        routes.AirportRoute = &airport;
        routes.DefaultLocations = {&a.AddTemplate("st", [] { return GameObject::Create("st"); }),
                                   &a.AddTemplate("pl", [] { return GameObject::Create("pl"); })};
    }

    void Build(bool withChooser = false) {
        // Without this a second Build would leave the old scene's buttons at the front, and Choose
        // would tap those.
        trainButtons.clear();
        h.LoadScene("menu", [&] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            menu = test::UiDriver::MakeRect("menu", canvas->transform(), {0, 0}, {1280, 720})->gameObject();
            controls = test::UiDriver::MakeRect("controls", canvas->transform(), {0, 0}, {10, 10})->gameObject();
            informator = GameObject::Create("informator", controls->transform());
            locker = GameObject::Create("locker");
            icon = GameObject::Create("icon");
            traffic = GameObject::Create("traffic");
            auto* trainObject = GameObject::Create("controller");
            c = trainObject->AddComponent<DefaultTrainController>();
            // The references are set inside the scene builder, so they are in place before the
            // first step runs the controller's set-up.
            c->trainData = &db;
            c->trainSelectMenuCanvas = menu;
            c->trainControlCanvas = controls;
            c->locker = locker;
            c->aeroexpressIcon = icon;
            c->informatorButton = informator;
            c->npcMovable = traffic;
            treadmill = GameObject::Create("treadmill")->AddComponent<LocationsLoadManager>();
            treadmill->routesDB = &routes;
            treadmill->train = trainObject;
            treadmill->locationStorage = GameObject::Create("storage");
            treadmill->depoChunk = &h.rt().assets().AddTemplate("depot", [] { return GameObject::Create("depot"); });
            treadmill->maxZPos = -1e6f;
            c->locationsLoadManager = treadmill;
            for (int i = 0; i < 4; ++i) {
                // Buttons 0 to 3 stand at x = -450, -250, -50 and 150, above the start button, to
                // keep the taps apart.
                Button* b = test::UiDriver::MakeButton("train " + std::to_string(i), menu->transform(),
                                                       {-450.0f + 200 * i, 200});
                // Each button passes its own catalogue index. The lambda reads c when clicked, so
                // it reaches the controller of the latest Build.
                b->AddClickListener([this](int index) { c->MainMenuSelectDefaultTrain(index); }, i, c);
                trainButtons.push_back(b);
            }
            start = test::UiDriver::MakeButton("start", menu->transform(), {0, -200});
            start->onClick.AddListener([this] { c->MainMenuSubmitButtonPressed(); }, c);
            caption = GameObject::Create("caption", start->transform())->AddComponent<TextLabel>();
            caption->SetText("scene caption");
            c->submitButtonText = caption;
            status = GameObject::Create("status", menu->transform())->AddComponent<TextLabel>();
            c->logText = status;
            if (withChooser) GameObject::Create("chooser")->AddComponent<Chooser>();
        });
        h.Step();  // set-up
        h.Step();  // one frame later: first train placed, advert trains unlocked
    }
    // A fatal failure inside a helper leaves just the helper, so the calling test carries on after
    // a missed tap.
    void Choose(int i) { ASSERT_TRUE(ui.Tap(trainButtons[static_cast<size_t>(i)]->gameObject())); }
    void PressStart() { ASSERT_TRUE(ui.Tap(start->gameObject())); }
};

TEST_F(TrainMenuTest, SetUpShowsMenuPlacesFirstTrainAndUnlocksAdvertTrainsOneFrameLater) {
    trains[1].available = true;  // a stale flag from an earlier scene is cleared
    h.LoadScene("menu0", [] {});
    Build();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_FALSE(locker->activeSelf());
    EXPECT_NE(c->GetTrain(), nullptr);
    EXPECT_EQ(c->GetTrain()->name(), "model_first");
    EXPECT_EQ(caption->text(), "scene caption");  // untouched until a train is chosen
    EXPECT_TRUE(trains[1].available);
    // Train 2 needs distance, so the unlocking of advert trains must leave it alone.
    EXPECT_FALSE(trains[2].available);
}

TEST_F(TrainMenuTest, UnlockRuleTable) {
    // The rows cover three rules. An advert train depends on its flag alone; a distance train
    // opens at exactly 50 km, or earlier if its flag is set; the repaint line appears just for an
    // available, repaintable train. The locker belongs to missing distance, so a locked advert
    // train does not show it.
    struct Row {
        const char* name;
        int train, km;
        bool available, repaintable;
        const char* caption;
        const char* status;
        bool lockerShown;
    } rows[] = {
        {"advert unlocked", 1, 0, true, false, "GO", "This train is available", false},
        {"advert unlocked, repaintable", 1, 0, true, true, "GO",
         "This train is available\nYou can repaint the train in the store.", false},
        {"advert locked", 1, 0, false, true, "AD", "Watch AD to unlock", false},
        {"distance reached", 2, 50, false, true, "GO",
         "This train is available\nYou can repaint the train in the store.", false},
        {"distance short, unlocked", 2, 30, true, false, "GO", "This train is available", false},
        {"distance short", 2, 30, false, true, "-", "Drive 20 KM to unlock", true},
    };
    Build();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows share one menu, so each sets every input before Choose, which is when the rule
        // is evaluated.
        h.store().SetInt("km", r.km);
        trains[r.train].available = r.available;
        trains[r.train].Repaintable = r.repaintable;
        Choose(r.train);
        EXPECT_EQ(caption->text(), r.caption);
        // For the short distance the text gives what is left: 50 needed less 30 driven is 20 KM.
        EXPECT_EQ(status->text(), r.status);
        EXPECT_EQ(locker->activeSelf(), r.lockerShown);
        // Holds for locked rows as well: the model is placed for viewing whether or not it can be
        // driven.
        EXPECT_EQ(c->GetTrain()->name(), std::string("model_") + trains[r.train].name);
    }
}

TEST_F(TrainMenuTest, LockedTrainStartDoesNothingAndStartBeforeAnyChoiceUsesEntryZero) {
    Build();
    // 30 is below the 50 that train 2 asks for and its flag is unset, so the start press must be
    // ignored.
    h.store().SetInt("km", 30);
    Choose(2);
    PressStart();
    EXPECT_FALSE(c->gameStarted);
    Build();  // a fresh menu: the start press uses entry 0 at distance 0
    PressStart();
    // Build has replaced c, so this reads the second menu's controller.
    EXPECT_TRUE(c->gameStarted);
}

TEST_F(TrainMenuTest, DriveStartStepsAndListeners) {
    Build();
    auto* l = GameObject::Create("listener")->AddComponent<Listener>();
    c->RegisterListener(l);
    c->RegisterListener(l);  // twice: hears the start twice
    // A Ref turns false once its object is destroyed, whereas the raw pointer could not be tested
    // after that.
    Ref<GameObject> info(informator);
    h.store().SetInt("trafficEnabled", 0);
    Choose(0);
    PressStart();
    EXPECT_TRUE(c->gameStarted);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    // The traffic object comes on with the drive even though trafficEnabled is stored as 0.
    EXPECT_TRUE(traffic->activeSelf());
    EXPECT_EQ(l->started, 2);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    EXPECT_EQ(treadmill->currentChunk()->name(), "depot");
    // The removal is checked a frame later, giving the destroy time to take effect.
    h.Step();
    EXPECT_FALSE(info);  // the first train needs no announcement button
}

TEST_F(TrainMenuTest, AirportTrainShowsIconAndForcesTheAirportRoute) {
    Build();
    Choose(3);
    EXPECT_TRUE(icon->activeSelf());
    // Choosing another train must take the icon away again; train 3 is then chosen once more so
    // that the start press applies to it.
    Choose(0);
    EXPECT_FALSE(icon->activeSelf());
    Choose(3);
    PressStart();
    EXPECT_EQ(treadmill->CurrentCityLoadedName, "Central");
    EXPECT_EQ(treadmill->activeRoute(), &airport);
}

TEST_F(TrainMenuTest, EditorThresholdOffersTheRouteChooser) {
    // Largest MinKm is 50: exactly 50 opens the chooser, 49 starts at once.
    Build(true);
    h.store().SetInt("km", 50);
    // Train 0 has no distance rule, so the stored distance affects nothing here but the chooser.
    Choose(0);
    PressStart();
    EXPECT_EQ(FindObjectOfType<Chooser>()->offers, 1);
    EXPECT_FALSE(c->gameStarted);
    Build(true);
    h.store().SetInt("km", 49);
    Choose(0);
    PressStart();
    // The second Build made a new chooser, so the count starts from zero and not from the earlier
    // offer.
    EXPECT_EQ(FindObjectOfType<Chooser>()->offers, 0);
    EXPECT_TRUE(c->gameStarted);
}

TEST_F(TrainMenuTest, MissingChooserIsAnErrorAndTheDriveStillStarts) {
    Build(false);
    // The distance calls for the chooser but the scene has none: the fault is logged and the start
    // goes on, so the player is not stuck in the menu.
    h.store().SetInt("km", 50);
    Choose(0);
    PressStart();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "no route chooser"));
    EXPECT_TRUE(c->gameStarted);
}

TEST_F(TrainMenuTest, AdvertResultsOnlyForOwnId) {
    Build();
    // Undoes the unlock that Build's second step gave, so that choosing the train asks for an
    // advert.
    trains[1].available = false;
    Choose(1);
    EXPECT_EQ(caption->text(), "AD");
    // Results carrying another id, or none, belong to someone else's advert and must not unlock
    // the train. The controller's own id is 0.
    c->OnSuccess(7);
    c->OnSuccess(std::nullopt);
    EXPECT_EQ(caption->text(), "AD");
    c->OnFailure(7, "other");
    EXPECT_EQ(status->text(), "Watch AD to unlock");
    // The player sees a fixed message, while the reason passed in goes to the log.
    c->OnFailure(0, "no fill");
    EXPECT_EQ(status->text(), "AD is not ready, retry later");
    EXPECT_TRUE(h.LogContains(LogLevel::Info, "no fill"));
    // A failure does not end the wait: a later success for the same id still unlocks the chosen
    // train, and the labels change within the call.
    c->OnSuccess(0);
    EXPECT_EQ(caption->text(), "GO");
    EXPECT_EQ(status->text(), "This train is available");
    h.Step();
    EXPECT_TRUE(trains[1].available);
}

TEST_F(TrainMenuTest, EditorTakeOverKeepsScreenSleepAndCanvases) {
    Build();
    // Marks the game as started without the steps of a normal drive: the first train placed by
    // Build is gone after the step, the menu stays up and the screen may still sleep.
    c->PrepareControllerForRedactor();
    h.Step();
    EXPECT_TRUE(c->gameStarted);
    EXPECT_EQ(c->GetTrain(), nullptr);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_NE(Screen::sleepTimeout(), Screen::NeverSleep);
}

}  // namespace
