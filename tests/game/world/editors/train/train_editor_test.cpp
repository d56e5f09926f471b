/*
 * Plays button-press scripts against a loaded free-drive scene and checks what the train editor
 * leaves behind. Editing keeps two lists in step, the records and the spawned vehicles, so many
 * tests compare both after adding, sliding, deleting or refusing a car. The scripts cover the way
 * in, through the menu or a rewarded advert, and the way out, through the route choice into a
 * drive. Some cases skip the buttons and call the editor directly to reach inputs the scripts do
 * not press. Cameras, panels and hints are checked as side effects of those same steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/parts/TrainEditor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/CatalogueRules.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "support/EditorScene.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"

using namespace engine;
namespace te = content::train_editor;
using test::Editor;
using test::Trains;
using test::Vehicles;

namespace {

struct TrainEditorTest : ::testing::Test {
    test::Harness h;
    // Declared after the harness because its initialiser uses it; members are built in this order
    // and destroyed in reverse.
    test::FreeDriveSession drive{h};

    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a loaded
    // scene.
    void SetUp() override { ASSERT_TRUE(drive.Load(Unlocked())) << h.LogText(); }
    // Virtual so that a derived fixture can load the scene with the editor still locked; SetUp
    // runs after construction, so it reaches the override.
    virtual bool Unlocked() const { return true; }
    // ASSERT_TRUE returns from this helper only: a failed script marks the test as failed, but the
    // caller's next lines still run.
    void Play(const std::string& script) { ASSERT_TRUE(drive.Play(script)) << h.LogText(); }
    // Looked up on every call instead of cached, because the editor no longer exists once an
    // edited train is being driven.
    TrainRedactor* r() { return Editor(); }
    std::string Hint() { return r()->hintText->text(); }
    GameObject* Controller() { return FindObjectOfType<DefaultTrainController>()->gameObject(); }
    DefaultCamerasManager* Cameras() { return FindObjectOfType<DefaultCamerasManager>(); }
};

TEST_F(TrainEditorTest, CarriagesCoupleBehindTheLocomotiveAndBehindEachOther) {
    // Takes one car from each source: locomotive, freight, passenger, special and additional. The
    // pressed numbers come back as ids in the records, so Carriage2 must give id 2.
    Play(std::string(test::kOpenEditor) + R"(
        press Locomotive1
        press CatFreightButton
        press Carriage2
        press CatPassengerButton
        press Carriage0
        press CatSpecialButton
        press DiningCarButton
        press CatAdditionalButton
        press Additional2001
    )");
    const auto& db = Trains();
    const std::vector<GameObject*> cars = Vehicles(r());
    // Sizes are asserted fatally because both lists are indexed up to 4 below.
    ASSERT_EQ(cars.size(), 5u);
    ASSERT_EQ(r()->GetCreatedTrain().size(), 5u);
    // The first carriage stands at the train's origin whatever the locomotive's length, each
    // next one a carriage length behind the one before.
    const float wagon = cars[1]->GetComponent<CarMoveManager>()->carriageLength;
    const float coach = cars[2]->GetComponent<CarMoveManager>()->carriageLength;
    const float dining = cars[3]->GetComponent<CarMoveManager>()->carriageLength;
    // The offset of a car is the sum of the lengths ahead of it, its own left out. With lengths
    // 14, 26 and 24 the four carriages stand at 0, 14, 40 and 64.
    const float expectedZ[] = {0, wagon, wagon + coach, wagon + coach + dining};
    for (size_t i = 1; i < cars.size(); ++i) {
        EXPECT_FLOAT_EQ(cars[i]->transform()->localPosition().z, expectedZ[i - 1]) << i;
        // The name suffix counts carriages only, from 0, so cars[1], the first one behind the
        // locomotive, is clone0.
        EXPECT_EQ(cars[i]->name(), "clone" + std::to_string(i - 1));
    }
    EXPECT_EQ(cars[0]->name(), db.RedactorLocomotives[1]->name);
    EXPECT_EQ(test::Overlap(cars), "");
    // Records hold the world z, while the offsets above are local to the train object; the two
    // must not be mixed when either side changes.
    const RedactorCarriageData expected[] = {{true, 1, cars[0]->transform()->position().z},
                                             {false, 2, cars[1]->transform()->position().z},
                                             {false, 0, cars[2]->transform()->position().z},
                                             {false, db.DiningCarGlobalIndex, cars[3]->transform()->position().z},
                                             {false, 2001, cars[4]->transform()->position().z}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r()->GetCreatedTrain()[i], expected[i]) << i;
    // One index picks both the locomotive's model and its performance data, so the two catalogue
    // lists must keep the same order.
    EXPECT_EQ(db.CustomTrainPerformance, db.LocomotiveOrderedHolders[1]);
    EXPECT_EQ(cars[0]->transform()->parent()->gameObject()->name(), te::TheTrain);
    // The cameras ride on the locomotive while it is edited.
    EXPECT_EQ(Cameras()->outsideCabin->transform()->parent(), cars[0]->transform());
    EXPECT_EQ(Cameras()->insideCabin->transform()->parent(), cars[0]->transform());
}

TEST_F(TrainEditorTest, SlidingMovesTheLastRecordAndTheNextCouplingPoint) {
    Play(std::string(test::kOpenEditor) + "press Locomotive0\n");
    GameObject* loco = r()->loadedCar();
    // Read after placing, since the slide is measured from wherever the locomotive was put.
    const float placed = loco->transform()->localPosition().z;
    Play("hold MoveCarLeft\nwait 10\nrelease MoveCarLeft\n");
    // Left lowers z and right raises it. The check asks only for more than 0.5 of movement, so it
    // does not depend on the exact sliding speed.
    EXPECT_LT(loco->transform()->localPosition().z, placed - 0.5f);
    EXPECT_FLOAT_EQ(r()->GetCreatedTrain()[0].GetZPos(), loco->transform()->position().z);
    EXPECT_EQ(Hint(), "Select new carriages to create");

    // Carriage0 is slid before Carriage1 is added: a car slid to z = 2 with a length of 26 must
    // put the next one at 28, not at 26.
    Play("press Carriage0\nhold MoveCarRight\nwait 10\nrelease MoveCarRight\npress Carriage1\n");
    const std::vector<GameObject*> cars = Vehicles(r());
    ASSERT_EQ(cars.size(), 3u);
    const float slid = cars[1]->transform()->localPosition().z;
    EXPECT_GT(slid, 0.5f);
    // The slide has to reach the record too, because the record and not the object is what gets
    // saved.
    EXPECT_FLOAT_EQ(r()->GetCreatedTrain()[1].GetZPos(), cars[1]->transform()->position().z);
    EXPECT_FLOAT_EQ(cars[2]->transform()->localPosition().z,
                    slid + cars[1]->GetComponent<CarMoveManager>()->carriageLength);
}

TEST_F(TrainEditorTest, DeletingDownToTheLocomotiveKeepsItAndDeletingItResetsTheEditor) {
    // The cameras' parent and offset are noted before any locomotive is placed, since placing one
    // moves the cameras onto it.
    Transform* home = Controller()->transform();
    const Vector3 outsideHome = Cameras()->outsideCabin->transform()->localPosition();
    // The two deletes take the cars from the back, Carriage1 and then Carriage0, which leaves the
    // locomotive as the last loaded car.
    Play(std::string(test::kOpenEditor) + "press Locomotive2\npress Carriage0\npress Carriage1\n"
                                          "press DeleteLastCar\npress DeleteLastCar\n");
    ASSERT_EQ(r()->GetCreatedTrain().size(), 1u);
    EXPECT_TRUE(r()->GetCreatedTrain()[0].CheckIsLoc());
    EXPECT_EQ(r()->loadedCar(), Vehicles(r())[0]);
    EXPECT_EQ(Cameras()->outsideCabin->transform()->parent(), r()->loadedCar()->transform());
    EXPECT_TRUE(r()->deleteButton->IsInteractable());

    // With no carriages left the same button removes the locomotive, and everything hung on it
    // must be undone: performance data, cameras, panels and hint.
    Play("press DeleteLastCar\n");
    EXPECT_TRUE(r()->GetCreatedTrain().empty());
    EXPECT_TRUE(r()->spawnedCars().empty());
    EXPECT_FALSE(r()->isReadyToDrive());
    EXPECT_EQ(Trains().CustomTrainPerformance, nullptr);
    EXPECT_EQ(Cameras()->outsideCabin->transform()->parent(), home);
    // Checked apart from the parent, because a camera can be back under the controller and still
    // keep the offset it had on the locomotive.
    EXPECT_EQ(Cameras()->outsideCabin->transform()->localPosition(), outsideHome);
    EXPECT_EQ(Cameras()->insideCabin->transform()->parent(), home);
    EXPECT_FALSE(r()->deleteButton->IsInteractable());
    EXPECT_FALSE(r()->theTrain->activeSelf());
    EXPECT_TRUE(r()->locomotivesSelectionPanel->activeSelf());
    EXPECT_FALSE(r()->carriagesSelectionPanel->activeSelf());
    EXPECT_EQ(Hint(), "");
    // The counter for the carriages' names starts again.
    Play("press Locomotive0\npress Carriage0\n");
    EXPECT_EQ(r()->loadedCar()->name(), "clone0");
}

// Every carriage brings a door settings panel and the newest replaces the one before, so the
// panel rides on the last carriage: deleting that carriage hands it on, and it goes with the last
// carriage when only the locomotive is left.
TEST_F(TrainEditorTest, TheDoorPanelMovesOntoTheNewLastCarriage) {
    Play(std::string(test::kOpenEditor) + "press Locomotive0\npress Carriage0\npress Carriage1\nwait 2\n");
    ASSERT_EQ(engine::FindObjectsOfType<AdvancedCarriageSettings>(true).size(), 1u);
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. Still set
    // after the first delete, it proves that this same panel was handed on and not rebuilt.
    Ref<AdvancedCarriageSettings> panel(r()->loadedCar()->GetComponentInChildren<AdvancedCarriageSettings>());
    ASSERT_TRUE(panel);
    Play("press DeleteLastCar\n");
    ASSERT_EQ(Vehicles(r()).size(), 2u);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent(), Vehicles(r())[1]->transform());
    Play("press DeleteLastCar\n");
    EXPECT_FALSE(panel);
    EXPECT_EQ(engine::FindObjectOfType<AdvancedCarriageSettings>(true), nullptr);
}

TEST_F(TrainEditorTest, RefusedSelectionsPlaceNothing) {
    Play(test::kOpenEditor);
    // The log text is searched for only when it is not empty, and it is dereferenced to find out,
    // so it must never be null. The hint may be null, which skips its check.
    struct Case {
        const char* what;
        bool withLocomotive;
        std::function<void(TrainRedactor*)> press;
        LogLevel level;
        const char* log;
        const char* hint;
    };
    // The rows call the editor's methods directly, so they can pass indexes such as 99 or -1 that
    // no list holds. Code 2000 fails the format check, while 2999 passes it and fails the
    // catalogue lookup, hence two different messages.
    const std::vector<Case> cases = {
        {"carriage before a locomotive", false, [](TrainRedactor* e) { e->SelectDefaultCarriageFromUI(0); },
         LogLevel::Info, "Locomotive has not been spawned", nullptr},
        {"baggage car before a locomotive", false, [](TrainRedactor* e) { e->SelectPostCarriageFromUI(); },
         LogLevel::Info, "Locomotive has not been spawned", nullptr},
        {"additional car before a locomotive", false, [](TrainRedactor* e) { e->SelectAdditionalCarriageFromUI(2001); },
         LogLevel::Info, "Locomotive has not been spawned", nullptr},
        {"second locomotive", true, [](TrainRedactor* e) { e->SelectLocomotiveFromUI(1); }, LogLevel::Info,
         "Locomotive already has been spawned", nullptr},
        {"additional code of 2000", true, [](TrainRedactor* e) { e->SelectAdditionalCarriageFromUI(2000); },
         LogLevel::Error, "wrong additional carriage code format 2000", nullptr},
        {"additional code not in the catalogue", true,
         [](TrainRedactor* e) { e->SelectAdditionalCarriageFromUI(2999); }, LogLevel::Error,
         "additional carriage 2999 not found", nullptr},
        {"locomotive index past the list", false, [](TrainRedactor* e) { e->SelectLocomotiveFromUI(99); },
         LogLevel::Error, "no locomotive at index 99", nullptr},
        {"carriage index past the list", true, [](TrainRedactor* e) { e->SelectDefaultCarriageFromUI(-1); },
         LogLevel::Error, "no carriage at index -1", nullptr},
        {"done without a locomotive", false, [](TrainRedactor* e) { e->OnTrainCreated(); }, LogLevel::Info, "",
         "Train must have locomotive!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!r()->GetCreatedTrain().empty()) r()->DeleteCarriage();
        // Gives the cleared objects a frame to go before the next case builds on the same editor.
        h.Step();
        if (c.withLocomotive) r()->SelectLocomotiveFromUI(0);
        // Either 0 or 1, depending on whether the case starts with a locomotive; a refused press
        // must leave both lists at that size.
        const size_t before = r()->GetCreatedTrain().size();
        // Cleared after the setup and right before the press. Several cases expect the same text,
        // so a line left by an earlier one would otherwise satisfy the check.
        h.rt().logCapture().Clear();
        c.press(r());
        h.Step();
        EXPECT_EQ(r()->GetCreatedTrain().size(), before);
        EXPECT_EQ(r()->spawnedCars().size(), before);
        if (*c.log) {
            EXPECT_TRUE(h.LogContains(c.level, c.log)) << h.LogText();
        }
        if (c.hint) {
            EXPECT_EQ(Hint(), c.hint);
        }
    }
    // The route chooser never opened.
    EXPECT_EQ(GameObject::Find("RouteTypeScreen"), nullptr);
}

TEST_F(TrainEditorTest, TheTwoHundredFiftySeventhVehicleIsRefusedWithAHint) {
    Play(std::string(test::kOpenEditor) + "press Locomotive0\n");
    // The locomotive counts as the first vehicle, so 255 carriages bring the train to exactly 256.
    for (int i = 1; i < 256; ++i) r()->SelectDefaultCarriageFromUI(0);
    ASSERT_EQ(r()->GetCreatedTrain().size(), 256u);
    // Tries both an ordinary carriage and a special one, as the limit has to hold for each way of
    // adding a car.
    Play("press Carriage0\npress CatSpecialButton\npress BaggageCarButton\n");
    EXPECT_EQ(r()->GetCreatedTrain().size(), 256u);
    EXPECT_EQ(r()->spawnedCars().size(), 256u);
    EXPECT_EQ(Hint(), "A train cannot have more than 256 vehicles");
    // The full train still saves: slot 0 takes it.
    // The name stops where the room's train buttons could no longer show it.
    Play("press OpenTrainSaves\ntype SlotName A long name for a train\npress Save\n");
    // The typed name is cut to its first 14 characters, spaces counted.
    EXPECT_EQ(h.store().GetString(te::SlotNameKey(0)), "A long name fo");
    // Each vehicle takes 9 bytes, so 256 make 2304, and Base64 turns every 3 bytes into 4
    // characters: 3072, with no padding because 2304 divides by 3.
    EXPECT_EQ(h.store().GetString(te::SlotRecordKey(0)).size(), 256u * 9 / 3 * 4);
}

// Counts the events instead of setting a flag, so a start sent twice fails as surely as one never
// sent.
struct StartListener : Component, DefaultTrainController::IOnControllerListener {
    int starts = 0;
    void OnGameStarted() override { ++starts; }
};

// An edited train gets the same start as a menu train: without the start event the door
// controls would stay in their pre-start state for the whole drive.
TEST_F(TrainEditorTest, FinishingStartsTheDriveWithTheStartEvent) {
    auto* listener = GameObject::Create("listener")->AddComponent<StartListener>();
    FindObjectOfType<DefaultTrainController>()->RegisterListener(listener);
    Play(std::string(test::kOpenEditor) + "press Locomotive0\npress Carriage0\n");
    EXPECT_EQ(listener->starts, 0);
    // Set to another value first, so that NeverSleep below can only come from the start of the
    // drive.
    Screen::SetSleepTimeout(Screen::SystemSetting);
    // TrainDone alone does not start the drive; the route choice that follows it does.
    Play("press TrainDone\npress ChooseDefaultRoute\nwait 2\n");
    EXPECT_EQ(listener->starts, 1);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(GameObject::Find(te::Screen));
    auto* controller = FindObjectOfType<DefaultTrainController>();
    EXPECT_TRUE(controller->trainControlCanvas->activeSelf());
    // The locomotive the cameras rode on belongs to the editor's train, so they must be back under
    // the controller for the drive.
    EXPECT_EQ(Cameras()->outsideCabin->transform()->parent(), controller->transform());
    EXPECT_EQ(controller->GetActiveTrainData(), Trains().LocomotiveOrderedHolders[0]);
    // The editor cannot open again in this scene.
    EXPECT_FALSE(GameObject::Find(te::MenuButton) && GameObject::Find(te::MenuButton)->activeInHierarchy());
}

// Below the distance the editor button is locked and shows how far is left; the advert button
// beside it offers the editor instead.
struct Advert : TrainEditorTest {
    bool Unlocked() const override { return false; }
    AdNetworkStandIn* standIn() { return AndroidBridge::Current().StandIn<AdNetworkStandIn>(AdNetworkStandIn::kClassName); }
    // The null tests come first, so a missing editor or canvas reads as closed.
    bool EditorOpen() { return r() && r()->redactorCanvas && r()->redactorCanvas->activeSelf(); }
};

TEST_F(Advert, BelowTheDistanceAnAdvertOpensTheEditorOnceItPaysOut) {
    Play("wait 2\n");
    auto* locked = GameObject::Find(te::MenuButton)->GetComponent<Button>();
    EXPECT_FALSE(locked->interactable());
    // Nothing has been driven in this scene, hence the 0; the limit is computed from the train
    // data, so a changed distance does not break the test.
    EXPECT_EQ(locked->transform()->Find("Caption")->gameObject()->GetComponent<TextLabel>()->text(),
              "0 / " + std::to_string(SO::EditorUnlockKm(*r()->trainData)) + " km");
    Play("press EditorByAdvert\n");
    EXPECT_TRUE(GameObject::Find(te::Offer));
    EXPECT_FALSE(r()->mainMenuCanvas->activeSelf());
    EXPECT_FALSE(EditorOpen());

    // The advert without a payout comes first: the offer must stay up with its message, because
    // the next script presses the same button again without reopening it.
    standIn()->script.outcome = AdNetworkStandIn::Outcome::Skip;
    Play("press WatchAdForEditor\nwait 5\n");
    EXPECT_EQ(r()->redactorNonAvailableProvideWatchingAdsCanvasLogText->text(), "AD is not ready, retry later");
    EXPECT_FALSE(EditorOpen());

    standIn()->script.outcome = AdNetworkStandIn::Outcome::Reward;
    // The message just checked says no advert is ready, so readiness is set by hand along with an
    // outcome that pays.
    standIn()->SetReady(true);
    Play("press WatchAdForEditor\nwait 5\n");
    ASSERT_TRUE(EditorOpen()) << h.LogText();
    EXPECT_FALSE(GameObject::Find(te::Offer));
    EXPECT_TRUE(FindObjectOfType<DefaultTrainController>()->gameStarted);
    Play("press Locomotive0\npress Carriage0\n");

    // A second reward while editing changes nothing.
    standIn()->SetReady(true);
    GlobalMonetization::GlobalAdvertisementManager::Instance()->ShowRewardedAd(1);
    h.StepFrames(5);
    // Opening the editor afresh here would show up as a lost train or as a locomotive no longer
    // under the train object.
    EXPECT_EQ(r()->GetCreatedTrain().size(), 2u);
    EXPECT_EQ(Vehicles(r())[0]->transform()->parent(), r()->theTrain->transform());
    EXPECT_TRUE(EditorOpen());
}

TEST_F(Advert, WithoutTheOfferScreenTheLockedButtonDoesNothing) {
    // Removed before the press, so the button has no screen to lead to.
    Destroy(r()->redactorNonAvailableProvideWatchingAdsCanvas.get());
    Play("wait 2\npress EditorByAdvert\n");
    // Hiding the menu here would leave the player with neither menu nor offer.
    EXPECT_TRUE(r()->mainMenuCanvas->activeSelf());
    EXPECT_FALSE(EditorOpen());
    EXPECT_FALSE(FindObjectOfType<DefaultTrainController>()->gameStarted);
}

TEST_F(Advert, ALateRewardLeavesAMenuTrainBeingDrivenAlone) {
    // Opens and cancels the offer, then starts an ordinary menu train, so the reward delivered
    // below arrives after the player has moved on.
    Play("wait 2\npress EditorByAdvert\npress CancelEditorOffer\npress Train 0\npress Start\nwait 2\n");
    auto* controller = FindObjectOfType<DefaultTrainController>();
    GameObject* train = controller->GetTrain();
    // Needed for the comparison below to mean anything: two null trains would be equal as well.
    ASSERT_TRUE(train);
    r()->OnSuccess(1);
    h.StepFrames(2);
    EXPECT_EQ(controller->GetTrain(), train);
    // Destruction can be pending while the controller still holds the same pointer, so equality
    // alone would miss a train about to vanish.
    EXPECT_FALSE(train->IsDestroyPending());
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(controller->trainControlCanvas->activeSelf());
}

}  // namespace
