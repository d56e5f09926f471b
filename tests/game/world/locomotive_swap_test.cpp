/*
 * Plays the locomotive swap through text scripts and checks the manager's state between them. A
 * swap goes from Idle to DrivingOut, where the carriages are let go, to Choosing, where the new
 * locomotive is picked, to BackingUp, and by coupling to Idle again. The fixture loads a driving
 * session for each of its tests, and these start from a paid stop at the first station. The other
 * tests cover an open inventory, a throttle held past the contact and two starts that must change
 * nothing; the last one builds a bare train by hand, without a session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/parts/LocomotiveSwap.h"
#include "content/templates/chunks/ChunkTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/data/Catalogue.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/ImpactMonitor.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/LocomotiveReplaceManager.h"
#include "support/EditorScene.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"

using namespace engine;
namespace ls = content::locomotive_swap;
using State = LocomotiveReplaceManager::SwapState;

namespace {

// From the depot to a paid stop with the doors open at the start station.
// At the editor distance the start button offers the route chooser first.
std::string DriveToPaidStop(int train, bool atEditorDistance) {
    // The script ends with its own check: a stop that did not pay leaves fewer than 11 coins, and
    // Play then reports the failure here and not at some later step of the swap.
    return std::string(atEditorDistance ? "set km editor-distance" : "set km 0") + "\nwait 2\npress Train " +
           std::to_string(train) + "\npress Start\n" + (atEditorDistance ? "press ChooseDefaultRoute\n" : "") +
           "wait 2\n" + test::kDriveToFirstStop +
           "press Doors\nwait 10\nexpect coins >= 11\n";
}

struct LocomotiveSwap : ::testing::Test {
    test::Harness h;
    // Declared after the harness because it is built from it: members are constructed in this
    // order and destroyed in reverse.
    test::FreeDriveSession drive{h};
    void SetUp() override { ASSERT_TRUE(drive.Load()) << h.LogText(); }
    // The assertion leaves only this helper. After a failed script the test body runs on, so the
    // first failure in the output is the one to read.
    void Play(const std::string& script) { ASSERT_TRUE(drive.Play(script)) << h.LogText(); }
    LocomotiveReplaceManager* m() { return FindObjectOfType<LocomotiveReplaceManager>(); }
    DefaultTrainController* c() { return FindObjectOfType<DefaultTrainController>(); }
    GameObject* Train() { return c()->GetTrain(); }
    // Reads the train as it is now, so the list is empty while the carriages are uncoupled. Tests
    // that need them during the swap keep a copy taken before it.
    std::vector<Transform*> Carriages() { return LocomotiveReplaceManager::GetCarriagesFromTrain(Train()); }
    std::vector<GameObject*> Lamps() { return LocomotiveReplaceManager::GetLightsInObject(m()->currentLocomotive()); }
};

TEST_F(LocomotiveSwap, ANewLocomotiveBacksOntoTheCarriagesAndTakesTheTrainToTheEnd) {
    Play(DriveToPaidStop(2, true));
    // The reward check at the end has meaning only if the train starts out as freight.
    ASSERT_EQ(c()->GetTrainType(), SO::TrainType::Freight);
    const size_t carriages = Carriages().size();
    ASSERT_GT(carriages, 0u);
    std::vector<Transform*> cached = Carriages();
    ASSERT_TRUE(m()->activator->gameObject()->activeInHierarchy());
    h.Step();
    EXPECT_TRUE(m()->activator->IsInteractable());

    Play("press SwapLocomotive\n");
    EXPECT_EQ(m()->state(), State::DrivingOut);
    EXPECT_TRUE(Carriages().empty());
    // The carriages still exist but have no parent, so moving the train no longer moves them.
    for (Transform* t : cached) EXPECT_EQ(t->parent(), nullptr);
    // The swap itself writes this key: the tests in which no swap begins find it absent.
    EXPECT_EQ(h.store().GetInt("trafficLightsEnabled"), 1);
    // The button acts only while no swap is under way.
    h.Step();
    EXPECT_FALSE(m()->activator->IsInteractable());
    auto* box = Train()->GetComponent<BoxCollider>();
    const float grown = box->size().z;
    // Calls the handler directly, past the disabled button, so the manager's own guard has to
    // refuse. An unchanged collider length shows that the start steps did not run twice.
    m()->OnActivatorClicked();
    EXPECT_EQ(m()->state(), State::DrivingOut);
    EXPECT_EQ(box->size().z, grown);

    Play("hold Throttle\nuntil active LocomotiveBoard within 60s\nrelease Throttle\n");
    EXPECT_EQ(m()->state(), State::Choosing);
    EXPECT_EQ(c()->speed, 0.0f);
    EXPECT_FALSE(c()->trainControlCanvas->activeSelf());

    // Two choices in a row leave only the second, with its record.
    Play("press SwapChoice1\npress SwapChoice3\nwait 1\n");
    auto& db = SO::Catalogue::Current().trains;
    int locomotives = 0;
    for (Transform* t : Train()->transform()->children())
        if (auto* car = t->gameObject()->GetComponent<CarMoveManager>(); car && car->isLocomotive) ++locomotives;
    EXPECT_EQ(locomotives, 1);
    // The number in a choice button's name is an index from zero into both catalogue lists:
    // SwapChoice3 stands for entry 3 of the models and entry 3 of the records.
    EXPECT_EQ(m()->currentLocomotive()->gameObject()->name(), db.RedactorLocomotives[3]->name);
    EXPECT_EQ(c()->GetActiveTrainData(), db.LocomotiveOrderedHolders[3]);

    Play("press ConfirmLocomotive\nwait 1\n");
    const float confirmedAt = c()->transform()->position().z;
    // Without this an empty list would let the lamp loops pass with nothing checked.
    ASSERT_FALSE(Lamps().empty());
    for (GameObject* lamp : Lamps()) EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(m()->state(), State::BackingUp);
    EXPECT_TRUE(m()->currentLocomotive()->gameObject()->GetComponent<ImpactMonitor>());

    // The train stands still at first, so waiting for "stopped" alone would be met at once.
    // Waiting for "moving" first makes the stop mean the contact, and it comes with the throttle
    // still held.
    Play("hold Throttle\nuntil moving within 30s\nuntil stopped within 120s\nrelease Throttle\n");
    // Stopped at the contact: the locomotive's back reaches the first carriage's front.
    EXPECT_GE(test::SpanOf(m()->currentLocomotive()->gameObject()).back, test::SpanOf(cached[0]->gameObject()).front);
    EXPECT_TRUE(GameObject::Find(ls::CrashSound)->GetComponent<AudioSource>()->isPlaying());
    // Contact alone does not finish the swap: the lamps stay dark until the coupling.
    for (GameObject* lamp : Lamps()) EXPECT_FALSE(lamp->activeSelf());
    // A retry puts the train back where the back-up began; the second try couples.
    Play("press RetryBackUp\n");
    EXPECT_FLOAT_EQ(c()->transform()->position().z, confirmedAt);
    EXPECT_EQ(m()->state(), State::BackingUp);
    Play("hold Throttle\nuntil moving within 30s\nuntil stopped within 120s\nrelease Throttle\n");

    Play("press CoupleLocomotive\nwait 1\n");
    EXPECT_EQ(m()->state(), State::Idle);
    EXPECT_EQ(Carriages().size(), carriages);
    // The count alone would accept replacements; the saved pointers show that the same carriages
    // came back.
    for (Transform* t : cached) EXPECT_EQ(t->parent(), Train()->transform());
    for (GameObject* lamp : Lamps()) EXPECT_TRUE(lamp->activeSelf());
    GameObject* loco = m()->currentLocomotive()->gameObject();
    // The monitor belongs to the back-up: it was there after the confirm and must be gone once
    // coupled.
    EXPECT_FALSE(loco->GetComponent<ImpactMonitor>());
    EXPECT_FALSE(loco->GetComponent<Rigidbody>());
    EXPECT_TRUE(GameObject::Find(ls::HitchSound)->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(GameObject::Find("Doors"));

    // On to the end: the swapped train counts as a passenger train, so the reward is not doubled.
    const int coins = h.store().GetInt("coins");
    const int reward = FindObjectOfType<LocationsLoadManager>()->activeRoute()->Reward;
    Play(R"(
        press Doors
        hold Throttle
        until speed >= 60 within 120s
        release Throttle
        until route-finished within 1800s
        wait 5
    )");
    EXPECT_EQ(h.store().GetInt("coins"), coins + reward);
    EXPECT_EQ(c()->GetActiveTrainData(), db.LocomotiveOrderedHolders[3]);
    EXPECT_EQ(h.store().GetInt("trafficLightsEnabled"), 1);
}

// The inventory open as the choice appears: its Back shows the driving controls again, but the
// choice stays until its own confirm and the swap goes on to the back-up.
TEST_F(LocomotiveSwap, ClosingTheInventoryDuringTheChoiceLeavesTheChoiceOpen) {
    Play(DriveToPaidStop(2, true));
    // The inventory opens on the move and the throttle stays held, so the drive-out ends and the
    // board appears while the inventory is still open.
    Play("press SwapLocomotive\nhold Throttle\nuntil speed >= 15 within 60s\npress InventoryButton\n"
         "until active LocomotiveBoard within 120s\npress InventoryExit\nwait 1\n");
    EXPECT_EQ(m()->state(), State::Choosing);
    EXPECT_FALSE(c()->trainControlCanvas->activeSelf());
    Play("press SwapChoice1\npress ConfirmLocomotive\nwait 1\n");
    EXPECT_EQ(m()->state(), State::BackingUp);
    EXPECT_TRUE(c()->trainControlCanvas->activeSelf());
}

// Throttle held on after the contact: the locomotive stays at the first carriage.
TEST_F(LocomotiveSwap, TheThrottleCannotPushTheLocomotiveIntoTheCarriages) {
    Play(DriveToPaidStop(2, true));
    std::vector<Transform*> cached = Carriages();
    // The first carriage is dereferenced below, so an empty list has to end the test here.
    ASSERT_FALSE(cached.empty());
    Play("press SwapLocomotive\nhold Throttle\nuntil active LocomotiveBoard within 60s\nrelease Throttle\n"
         "press SwapChoice0\npress ConfirmLocomotive\nwait 1\n"
         "hold Throttle\nuntil moving within 30s\nuntil stopped within 120s\n");
    auto overlap = [&] {
        // Positive once the locomotive's back has passed the first carriage's front, negative
        // while a gap remains.
        return test::SpanOf(m()->currentLocomotive()->gameObject()).back - test::SpanOf(cached[0]->gameObject()).front;
    };
    const float atContact = overlap();
    EXPECT_LT(atContact, 0.5f);
    for (const char* more : {"wait 3\n", "wait 30\n"}) {  // the finger stays on the throttle
        Play(more);
        // Measured against the contact and not against the previous round, so slow creep adds up:
        // the two waits together may add less than 0.01.
        EXPECT_LT(overlap(), atContact + 0.01f) << more;
        // Shows that the train is held back while still being driven, not standing because the
        // throttle was lost.
        EXPECT_TRUE(c()->IsTrainAccelerating());
    }
}

TEST_F(LocomotiveSwap, BelowTheEditorDistanceTheButtonShowsButNeverActs) {
    Play(DriveToPaidStop(0, false));
    ASSERT_TRUE(m()->activator->gameObject()->activeInHierarchy());
    EXPECT_FALSE(m()->activator->IsInteractable());
    const size_t carriages = Carriages().size();
    Play("press SwapLocomotive\nwait 2\n");
    EXPECT_EQ(m()->state(), State::Idle);
    EXPECT_EQ(Carriages().size(), carriages);
    EXPECT_FALSE(h.store().HasKey("trafficLightsEnabled"));
}

TEST_F(LocomotiveSwap, ADriveOutPastTheChunksFarBoundIsRefused) {
    Play(DriveToPaidStop(2, true));
    const size_t carriages = Carriages().size();
    const Vector3 p = c()->transform()->position();
    // Puts the train ten units past the bound. No frame runs before the click, so nothing else can
    // move it first.
    c()->transform()->SetPosition({p.x, p.y, content::kChunkFarBoundZ + 10});
    m()->OnActivatorClicked();
    // The refusal has to come before any change: the carriages stay attached, the key stays
    // unwritten, and a warning is the only trace.
    EXPECT_EQ(m()->state(), State::Idle);
    EXPECT_EQ(Carriages().size(), carriages);
    EXPECT_FALSE(h.store().HasKey("trafficLightsEnabled"));
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "Locomotive swap refused")) << h.LogText();
}

TEST(LocomotiveSwapButton, ATrainWithoutALocomotiveNeverShowsIt) {
    test::Harness h;
    auto* train = GameObject::Create("train");
    for (const char* name : {"car0", "car1"})
        GameObject::Create(name, train->transform())->AddComponent<CarMoveManager>();
    auto* m = GameObject::Create("swap")->AddComponent<LocomotiveReplaceManager>();
    m->customTrain = train;
    m->activator = GameObject::Create("button")->AddComponent<Button>();
    // The first frame runs with both references already set; after it the test calls UpdateConfigs
    // by hand.
    h.Step();
    m->UpdateConfigs();
    EXPECT_FALSE(m->activator->gameObject()->activeSelf());
    // Only this flag changes between the two calls, so the button's return follows from it. The
    // manager must therefore look at the cars anew each time and be able to show a button it has
    // hidden.
    train->transform()->children()[0]->gameObject()->GetComponent<CarMoveManager>()->isLocomotive = true;
    m->UpdateConfigs();
    EXPECT_TRUE(m->activator->gameObject()->activeSelf());
}

}  // namespace
