/*
 * Checks how a subway train swaps the location around it, how the light follows the active camera,
 * and how stored graphics settings and the interval clock are read out. The location tests share a
 * scene built by hand: objects are moved and one step is run, so the triggers and the light
 * tracker see the new place. A swap replaces the loaded chunk and sets the station light, while
 * the tracker picks tunnel or outside light from the chunk's tunnel bounds. The last two tests
 * need no scene and build their own harness.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/TextMesh.h"
#include "game/data/SO/SceneLightData.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayDigitalClock.h"
#include "game/subway/SubwayGraphicsReceiver.h"
#include "game/subway/SubwayLightModeSwitcher.h"
#include "game/subway/SubwayLightModeTracker.h"
#include "game/subway/SubwayLocationLoader.h"
#include "game/subway/SubwayLocationSwitcherTrigger.h"
#include "game/subway/SubwayTunnelPositionsData.h"
#include "support/Harness.h"

using namespace engine;
using RailroadEngine::Scripts::CarriagePathController;
using namespace SubwayMode;

namespace {

// Two locations, each a trigger at z 100 and tunnel data for z 50..150. The camera ring's
// one camera stands where a test puts it; the "train" is two carriage volumes moved by hand.
struct SubwayLocationsTest : ::testing::Test {
    // The harness has to be declared before the scope, because members are built in this order and
    // the scope takes the harness's runtime.
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    SO::SceneLightData outside, tunnel, station;
    SubwayLocationLoader* loader = nullptr;
    SubwayLightModeSwitcher* lights = nullptr;
    SubwayLightModeTracker* tracker = nullptr;
    GameObject* camera = nullptr;
    GameObject* head = nullptr;
    GameObject* second = nullptr;

    void SetUp() override {
        // The intensities of the outside and tunnel records lie far apart, so the easing test can
        // see how far the sun has moved between them.
        outside.SunIntensity = 1;
        tunnel.SunIntensity = 0.1f;
        station.SunIntensity = 0.5f;
        for (int i = 0; i < 2; ++i)
            h.rt().assets().AddTemplate("loc" + std::to_string(i), [i] { return Location("loc" + std::to_string(i)); });
        GameObject::Create("Sun")->AddComponent<Light>()->type = LightType::Directional;
        auto* modes = GameObject::Create("Modes");
        lights = modes->AddComponent<SubwayLightModeSwitcher>();
        lights->externalLightMode = &outside;
        lights->internalLightMode = &tunnel;
        lights->stationLightMode = &station;
        tracker = modes->AddComponent<SubwayLightModeTracker>();
        auto* ringObject = GameObject::Create("Ring");
        camera = GameObject::Create("Camera");
        ringObject->AddComponent<SubwayCameraSwitcher>()->cameras = {camera};
        loader = GameObject::Create("Loader")->AddComponent<SubwayLocationLoader>();
        // The chunk at the start is not part of the locations list, which is why the index begins
        // at -1 and the first swap loads entry 0.
        loader->currentLoadedChunk = Location("first");
        for (const char* n : {"loc0", "loc1"}) loader->locations.push_back(h.rt().assets().templates.Find(n));
        // The head has no leader and so counts as the leading carriage. It must exist before the
        // second one, which is given the head's controller.
        head = Car("Head", nullptr);
        second = Car("Second", head->GetComponent<CarriagePathController>());
        h.Step();
    }
    // Each location has its trigger at the same z, so the train can be moved back and forth over
    // one spot to ask for the next swap.
    static GameObject* Location(const std::string& name) {
        auto* root = GameObject::Create(name);
        root->AddComponent<SubwayTunnelPositionsData>()->segments.push_back({50, 150});
        auto* trigger = GameObject::Create("Trigger", root->transform());
        trigger->transform()->SetPosition({0, 0, 100});
        auto* box = trigger->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 4, 4});
        trigger->AddComponent<SubwayLocationSwitcherTrigger>();
        return root;
    }
    static GameObject* Car(const char* name, CarriagePathController* leader) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -50});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2, 2});
        go->AddComponent<CarriagePathController>()->otherCarriageAsLocomotive = leader;
        return go;
    }
    // Runs a step after the move, so two objects moved with this call arrive in different steps.
    // To let them arrive together, the first one is placed directly.
    void MoveTo(GameObject* go, float z) {
        go->transform()->SetPosition({0, 0, z});
        h.Step();
    }
    void CameraAt(float z) {
        camera->transform()->SetPosition({0, 0, z});
        h.Step();
    }
};

TEST_F(SubwayLocationsTest, OnlyTheLeadingCarriageSwapsAndTheLastLocationStays) {
    EXPECT_EQ(loader->currentLocationIndex(), -1);
    EXPECT_EQ(lights->appliedMode(), &outside);
    // The stranger has a collider but no carriage controller, so touching the trigger must not be
    // enough for a swap.
    auto* stranger = GameObject::Create("Stranger");
    auto* box = stranger->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    MoveTo(stranger, 100);
    MoveTo(second, 100);  // a following carriage does not swap
    EXPECT_EQ(loader->currentLocationIndex(), -1);
    MoveTo(second, -50);
    // Both carriages reach the trigger in the same step: one swap.
    head->transform()->SetPosition({0, 0, 100});
    MoveTo(second, 101);
    EXPECT_EQ(loader->currentLocationIndex(), 0);
    EXPECT_EQ(loader->currentLoadedChunk->name(), "loc0");
    EXPECT_EQ(lights->appliedMode(), &station);  // the camera at z 0 is outside the tunnel
    // The carriages leave the trigger so that the head's next move into it is a new entry.
    MoveTo(head, -50);
    MoveTo(second, -50);
    MoveTo(head, 100);
    EXPECT_EQ(loader->currentLocationIndex(), 1);
    MoveTo(head, -50);
    // Sets the tunnel light by hand as a marker. A swap would replace it with the station light,
    // as the first swap did, so finding it unchanged shows that nothing ran.
    lights->ApplyMode(&tunnel, false);
    MoveTo(head, 100);  // the last location: nothing changes, not even the light
    EXPECT_EQ(loader->currentLocationIndex(), 1);
    EXPECT_EQ(loader->currentLoadedChunk->name(), "loc1");
    EXPECT_EQ(lights->appliedMode(), &tunnel);
    // One trigger is left, that of loc1. The chunks swapped out earlier have been destroyed
    // together with theirs.
    EXPECT_EQ(h.rt().FindObjectsOfType<SubwayLocationSwitcherTrigger>().size(), 1u);
}

TEST_F(SubwayLocationsTest, TheActiveCameraChoosesTheLightAtTheTunnelBounds) {
    struct Case {
        float z;
        const SO::SceneLightData* want;
        LightShadows shadows;
    };
    // The rows pass through the tunnel from end to end. The bounds themselves count as outside, so
    // 50 and 150 give the outside light with soft shadows, and half a unit further in gives the
    // tunnel light without shadows.
    const Case cases[] = {
        {50, &outside, LightShadows::Soft},  // a camera on a bound is outside
        {50.5f, &tunnel, LightShadows::None},
        {149.5f, &tunnel, LightShadows::None},
        {150, &outside, LightShadows::Soft},
    };
    auto* sun = h.rt().FindObjectOfType<Light>();
    for (const Case& c : cases) {
        CameraAt(c.z);
        EXPECT_EQ(lights->appliedMode(), c.want) << c.z;
        EXPECT_EQ(sun->shadows, c.shadows) << c.z;
    }
    // The sun eases towards the record: most of the way after a second.
    CameraAt(100);
    h.StepSeconds(1);
    EXPECT_GT(sun->intensity, tunnel.SunIntensity);
    // The upper limit is 0.1 + 0.15 * (1 - 0.1) = 0.235. After one second less than 15 % of the
    // way from outside to tunnel may remain, yet the check above wants the sun still short of its
    // target.
    EXPECT_LT(sun->intensity, tunnel.SunIntensity + 0.15f * (outside.SunIntensity - tunnel.SunIntensity));
}

TEST(SubwayGraphicsReceiver, AppliesOnlyTheFrameCapAndAntiAliasingItKnows) {
    struct Case {
        int fpsLimit;  // -1: absent
        int msaaMode;  // -1: absent
        int wantFps;
        int wantSamples;
    };
    const Case cases[] = {
        {-1, -1, 45, 0}, {0, 1, 30, 2}, {3, 2, 90, 4}, {7, 5, -1, 8},  // unknown codes keep what was there
    };
    for (const Case& c : cases) {
        test::Harness h;
        Runtime::Scope scope{h.rt()};
        // For -1 the key is not written at all. An absent key gives the defaults, 45 frames and no
        // anti-aliasing, whereas a stored but unknown code leaves the current setting alone.
        if (c.fpsLimit >= 0) h.store().SetInt("fpsLimit", c.fpsLimit);
        if (c.msaaMode >= 0) h.store().SetInt("msaaMode", c.msaaMode);
        // These values are set before the receiver starts and match no result of the other rows,
        // so the last row can tell a kept setting from an applied one.
        QualitySettings::SetAntiAliasing(8);
        Application::SetTargetFrameRate(-1);
        GameObject::Create("Settings")->AddComponent<SubwayGraphicsReceiver>();
        h.Step();
        EXPECT_EQ(Application::targetFrameRate(), c.wantFps) << c.fpsLimit;
        EXPECT_EQ(QualitySettings::antiAliasing(), c.wantSamples) << c.msaaMode;
    }
}

TEST(SubwayDigitalClock, CountsUpFromTwoToFourMinutesInMinutesAndSeconds) {
    // 130.7 seconds are 2 minutes and 10 seconds, with the fraction dropped. An hour more gives
    // 62:10, because the minutes run on past 59.
    EXPECT_EQ(SubwayDigitalClock::IntervalText(130.7f), "2:10");
    EXPECT_EQ(SubwayDigitalClock::IntervalText(130.7f + 3600), "62:10");
    EXPECT_EQ(SubwayDigitalClock::IntervalText(0), "0:00");
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    auto* go = GameObject::Create("Clock");
    auto* time = go->AddComponent<TextMesh>();
    auto* other = GameObject::Create("Interval")->AddComponent<TextMesh>();
    auto* clock = go->AddComponent<SubwayDigitalClock>();
    clock->intervalOtherLabel = other;
    h.Step();
    EXPECT_GE(clock->elapsedSinceLastTrain(), 120);
    EXPECT_LT(clock->elapsedSinceLastTrain(), 250.1f);
    EXPECT_EQ(time->text.size(), 8u);  // HH:MM:SS
    // The starting interval is not a fixed number, so the label is compared with the text for
    // whatever time the clock reports.
    EXPECT_EQ(other->text, SubwayDigitalClock::IntervalText(clock->elapsedSinceLastTrain()));
}

}  // namespace
