/*
 * Taps an on-screen button wired to a DefaultCamerasManager and calls its direct jumps, then
 * checks which of five game objects is left active. The fixture lets all five start active, so a
 * test steps the harness once before it presses, and from then on the outside view at index 0 is
 * the active one. The same manager is asked whether a point is far from the view and whether the
 * player is in the train, and both answers depend on the active view. Listeners write into one
 * shared log, so their calling order can be compared as well as their messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/SO/TrainsDB.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/interface/walker/DefaultFpc.h"
#include "game/train/DefaultTrainController.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;

namespace {

// Writes "name:state" into a log shared by every listener of a test.
class RecordingListener : public Component, public DefaultCamerasManager::ICameraMonitorListener {
public:
    std::vector<std::string>* log = nullptr;
    void OnCabinCameraChanged(bool inCabin) override {
        log->push_back(gameObject()->name() + (inCabin ? ":in" : ":out"));
    }
};

// The five cameras (all active, as a scene may leave them), a started train controller whose
// train puts the cab seat at (1.25, 3.5), and a cycle button on an overlay canvas.
struct CameraSetTest : ::testing::Test {
    test::Harness h;
    // Members are built in the order they are declared, so the harness has to stand above the
    // scope and the driver that take it.
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    SO::TrainData train;
    SO::TrainsDB trains;
    DefaultTrainController* controller = nullptr;
    DefaultCamerasManager* set = nullptr;
    GameObject* cams[5] = {};
    Button* cycle = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        train.name = "test";
        train.CabinPosX = 1.25f;
        train.CabinPosY = 3.5f;
        // The database keeps only the address of the train. As a member declared earlier, the
        // train outlives it.
        trains.AllTrains.push_back(&train);
        auto* trainRoot = GameObject::Create("TrainController");
        controller = trainRoot->AddComponent<DefaultTrainController>();
        controller->trainData = &trains;
        controller->gameStarted = true;

        const char* names[5] = {"Outside", "Cab", "Left", "Right", "Walker"};
        for (int i = 0; i < 5; ++i) cams[i] = GameObject::Create(names[i], trainRoot->transform());
        // A depth of its own lets a test see that seating the cab camera sets x and y and leaves z
        // alone.
        cams[1]->transform()->SetLocalPosition({0, 0, -12});
        cams[4]->AddComponent<DefaultFpc>();
        set = GameObject::Create("Cameras")->AddComponent<DefaultCamerasManager>();
        set->outsideCabin = Ref<GameObject>(cams[0]);
        set->insideCabin = Ref<GameObject>(cams[1]);
        set->leftView = Ref<GameObject>(cams[2]);
        set->rightView = Ref<GameObject>(cams[3]);
        set->noclip = Ref<GameObject>(cams[4]);

        Canvas* canvas = UiDriver::MakeCanvas();
        cycle = UiDriver::MakeButton("Cycle", canvas->transform(), {0, 0});
        // The lambda reads the set member at the time of the press, not when the listener is
        // added.
        cycle->onClick.AddListener([this] { set->SwitchActiveCamera(); });
    }

    RecordingListener* Listener(const std::string& name) {
        auto* l = GameObject::Create(name)->AddComponent<RecordingListener>();
        l->log = &log;
        return l;
    }
    // The index of the one active camera; -1 when none or more than one is active.
    int Active() const {
        int found = -1;
        for (int i = 0; i < 5; ++i)
            if (cams[i]->activeSelf()) {
                // A second active camera gives the same -1 as none, so one comparison with an
                // index also proves that the other four are off.
                if (found != -1) return -1;
                found = i;
            }
        return found;
    }
    // A failed assertion here ends only this helper. The calling test is marked as failed but runs
    // on.
    void Press() { ASSERT_TRUE(ui.Tap(cycle->gameObject())); }
};

TEST_F(CameraSetTest, CycleButtonVisitsTheFiveInOrderAndPutsTheCabCameraOnTheSeat) {
    h.Step();
    EXPECT_EQ(Active(), 0);
    // Five presses close the circle and the sixth shows that it repeats. It also ends in the cab,
    // whose seat is read next.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int want : expected) {
        Press();
        EXPECT_EQ(Active(), want);
    }
    Vector3 seat = cams[1]->transform()->localPosition();
    EXPECT_FLOAT_EQ(seat.x, 1.25f);
    EXPECT_FLOAT_EQ(seat.y, 3.5f);
    EXPECT_FLOAT_EQ(seat.z, -12);
}

TEST_F(CameraSetTest, JumpsToTheWalkerAndBackToTheOutsideCamera) {
    h.Step();
    // Two presses lead to the left view, index 2, so a cycle that ignored the jump would go on to
    // 3 instead of 0.
    Press();
    Press();
    set->SwitchCameraToNoclip();
    EXPECT_EQ(Active(), 4);
    // After the jump the next press starts the cycle over at the outside camera.
    Press();
    EXPECT_EQ(Active(), 0);

    // From 0 two presses reach 2 again. The jump to the main view resets the cycle too, so the
    // next press gives 1 and not 3.
    Press();
    Press();
    set->SwitchCameraToMain();
    EXPECT_EQ(Active(), 0);
    Press();
    EXPECT_EQ(Active(), 1);
}

TEST_F(CameraSetTest, ListenersHearOnlyFollowFreeChangesLastRegisteredFirst) {
    auto* a = Listener("A");
    auto* b = Listener("B");
    auto* c = Listener("C");
    auto* gone = Listener("Gone");
    h.Step();
    EXPECT_FALSE(set->Init(nullptr));
    EXPECT_TRUE(set->Init(a));
    EXPECT_TRUE(set->Init(b));
    EXPECT_TRUE(set->Init(gone));
    EXPECT_TRUE(set->Init(c));
    set->RemoveListener(b);
    // This listener is destroyed without being removed first, and the notifications below must
    // pass over it.
    Destroy(gone->gameObject());
    h.Step();
    EXPECT_TRUE(log.empty()) << "registering notifies nobody";

    Press();  // outside -> cab: both follow the train
    EXPECT_TRUE(log.empty());
    Press();  // cab -> left
    EXPECT_EQ(log, (std::vector<std::string>{"C:out", "A:out"}));
    log.clear();
    // The false result reports the current view and is no refusal. B is registered all the same
    // and, being the latest, is called first when the outside view returns.
    EXPECT_FALSE(set->Init(b)) << "a free view is active";
    // Left, right and walker are all free views, so moving between them changes nothing for a
    // listener.
    Press();  // left -> right
    Press();  // right -> walker
    EXPECT_TRUE(log.empty());
    Press();  // walker -> outside
    EXPECT_EQ(log, (std::vector<std::string>{"B:in", "C:in", "A:in"}));
}

TEST_F(CameraSetTest, DistanceToTheActiveFreeCamera) {
    set->dist = 100;
    auto* target = GameObject::Create("Target")->transform();
    h.Step();
    cams[4]->transform()->SetPosition({0, 0, 0});
    cams[2]->transform()->SetPosition({0, 0, 500});

    target->SetPosition({0, 0, 101});
    EXPECT_TRUE(set->FarThanLodDist(target)) << "the outside camera counts as far";
    target->SetPosition({0, 0, 0});
    EXPECT_TRUE(set->FarThanLodDist(target));

    set->SwitchCameraToNoclip();
    struct Case {
        Vector3 at;
        bool far;
    };
    // The limit of 100 itself still counts as near: (60, 0, 80) is exactly 100 away, while 80.1
    // gives a squared distance of 10016.01 against 10000. The first two cases lie on single axes,
    // so height counts as much as depth.
    const Case cases[] = {{{0, 101, 0}, true}, {{0, 0, -100}, false}, {{60, 0, 80}, false}, {{60, 0, 80.1f}, true}};
    for (const Case& k : cases) {
        target->SetPosition(k.at);
        EXPECT_EQ(set->FarThanLodDist(target), k.far) << k.at.x << "," << k.at.y << "," << k.at.z;
    }

    // The left view stands 500 away: the same near target is far from it.
    set->SwitchCameraToMain();
    // From the outside view two presses pass the cab and stop at the left view.
    Press();
    Press();
    target->SetPosition({0, 0, 0});
    EXPECT_TRUE(set->FarThanLodDist(target));
    // From 450 to the camera at 500 is 50, within the limit, though the point is 450 from the
    // walker's place.
    target->SetPosition({0, 0, 450});
    EXPECT_FALSE(set->FarThanLodDist(target));
}

TEST_F(CameraSetTest, PlayerIsInsideTheTrainInTheCabOrAsAWalkerInTheTrain) {
    h.Step();
    EXPECT_FALSE(set->IsPlayerInsideTheTrain());
    Press();
    EXPECT_TRUE(set->IsPlayerInsideTheTrain());
    set->SwitchCameraToNoclip();
    EXPECT_FALSE(set->IsPlayerInsideTheTrain());
    // The flag is set by hand here, as no train volume exists in this scene to set it.
    cams[4]->GetComponent<DefaultFpc>()->inTrain = true;
    EXPECT_TRUE(set->IsPlayerInsideTheTrain());
    // After a jump the press leads to the outside view. The walker keeps its raised flag but is no
    // longer active.
    Press();
    EXPECT_FALSE(set->IsPlayerInsideTheTrain()) << "the flag counts only while the walker is the view";
}

}  // namespace
