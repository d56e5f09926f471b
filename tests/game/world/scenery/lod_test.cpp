#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/world/scenery/LodManager.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A detailed and a simple model under one level-of-detail switch, both shown as authored.
LodManager* MakeLod(const std::string& name, Vector3 at, bool withLod = true) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* lod = go->AddComponent<LodManager>();
    lod->Normal = Ref<GameObject>(GameObject::Create("Normal", go->transform()));
    if (withLod) lod->Lod = Ref<GameObject>(GameObject::Create("Lod", go->transform()));
    return lod;
}

bool ShowsDetail(const LodManager* lod) { return lod->Normal->activeSelf() && (!lod->Lod || !lod->Lod->activeSelf()); }
bool ShowsSimple(const LodManager* lod) { return !lod->Normal->activeSelf() && (!lod->Lod || lod->Lod->activeSelf()); }

// The camera set with dist 100; the walker and the left view stand at the origin.
struct LodWithCameraSetTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    DefaultCamerasManager* set = nullptr;
    GameObject* cams[5] = {};

    void SetUp() override {
        const char* names[5] = {"Outside", "Cab", "Left", "Right", "Walker"};
        for (int i = 0; i < 5; ++i) cams[i] = GameObject::Create(names[i]);
        cams[3]->transform()->SetPosition({1000, 0, 0});
        set = GameObject::Create("Cameras")->AddComponent<DefaultCamerasManager>();
        set->dist = 100;
        set->outsideCabin = Ref<GameObject>(cams[0]);
        set->insideCabin = Ref<GameObject>(cams[1]);
        set->leftView = Ref<GameObject>(cams[2]);
        set->rightView = Ref<GameObject>(cams[3]);
        set->noclip = Ref<GameObject>(cams[4]);
    }
    void SwitchTo(int index) {
        while (set->selectedCamera() != index) set->SwitchActiveCamera();
        h.Step();
    }
};

TEST_F(LodWithCameraSetTest, FollowViewsShowSimpleModelsAndFreeViewsJudgeByDistance) {
    LodManager* near = MakeLod("Near", {0, 0, 50});
    LodManager* far = MakeLod("Far", {0, 0, 150});
    LodManager* bare = MakeLod("Bare", {0, 0, 10}, false);
    h.Step();
    // Registered while the outside camera shows: nothing is applied at start.
    EXPECT_TRUE(near->Normal->activeSelf() && near->Lod->activeSelf());

    SwitchTo(1);  // the cab camera: no change of view kind, nobody hears anything
    EXPECT_TRUE(near->Normal->activeSelf() && near->Lod->activeSelf());

    SwitchTo(2);  // the left view: each re-evaluates at once
    EXPECT_TRUE(ShowsDetail(near));
    EXPECT_TRUE(ShowsSimple(far));
    EXPECT_TRUE(ShowsDetail(bare));

    // While a free view is active the distance is asked every frame.
    cams[2]->transform()->SetPosition({0, 0, 120});
    h.Step();
    EXPECT_TRUE(ShowsDetail(near));
    EXPECT_TRUE(ShowsDetail(far));
    EXPECT_TRUE(ShowsSimple(bare));

    SwitchTo(3);  // the right view, 1000 away: still a free view, so the per-frame check decides
    EXPECT_TRUE(ShowsSimple(near));
    EXPECT_TRUE(ShowsSimple(far));

    SwitchTo(4);  // the walker at the origin
    EXPECT_TRUE(ShowsDetail(near));
    EXPECT_TRUE(ShowsSimple(far));

    SwitchTo(0);  // back behind the train: simple models whatever the distance
    EXPECT_TRUE(ShowsSimple(near));
    EXPECT_TRUE(ShowsSimple(far));
    EXPECT_TRUE(ShowsSimple(bare));
    // and they stay so while the walker would be near
    cams[4]->transform()->SetPosition({0, 0, 150});
    h.Step();
    EXPECT_TRUE(ShowsSimple(far));
}

TEST_F(LodWithCameraSetTest, ASwitchStartedUnderAFreeViewAppliesItsDistanceAtOnceAndLeavesOnDestroy) {
    h.Step();
    SwitchTo(4);
    LodManager* near = MakeLod("Near", {0, 0, 100});
    LodManager* far = MakeLod("Far", {0, 0, 101});
    h.Step();
    EXPECT_TRUE(ShowsDetail(near));
    EXPECT_TRUE(ShowsSimple(far));

    // A chunk unload destroys a switch; the set must not call it afterwards.
    Destroy(far->gameObject());
    h.Step();
    SwitchTo(0);
    EXPECT_TRUE(ShowsSimple(near));
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// Scenes without the camera set: the first active camera, 100 units.
TEST(LodWithoutCameraSetTest, FollowsTheFirstActiveCameraWithinAHundredUnits) {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    LodManager* lod = MakeLod("Tree", {0, 0, 0});
    h.Step();
    EXPECT_TRUE(lod->Normal->activeSelf() && lod->Lod->activeSelf()) << "no camera: nothing changes";

    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    first->transform()->SetPosition({0, 0, 150});
    h.Step();
    EXPECT_TRUE(ShowsSimple(lod));
    first->transform()->SetPosition({0, 0, 100});
    h.Step();
    EXPECT_TRUE(ShowsDetail(lod));

    // A second camera does not take over while the first stays active.
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->transform()->SetPosition({0, 0, 500});
    h.Step();
    EXPECT_TRUE(ShowsDetail(lod));
    first->SetEnabled(false);
    h.Step();
    EXPECT_TRUE(ShowsSimple(lod));
    second->gameObject()->SetActive(false);
    h.Step();
    EXPECT_TRUE(ShowsSimple(lod)) << "with no camera the last state stays";
}

}  // namespace
