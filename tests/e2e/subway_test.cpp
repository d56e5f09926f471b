/*
 * Plays the subway scene end to end in a headless-style loop of fixed steps, mixing short player
 * scripts with direct checks on the live objects. A test first seeds the store if it needs to,
 * then boots the content and loads the scene, then plays scripts that press, hold and steer, and
 * reads trains, doors, walkers and sounds between them. Engine lookups are made inside a
 * Runtime::Scope, while the pointers they return are also used after it closes. What must outlast
 * a session is checked by quitting and restarting the harness, after which the store is read again
 * or the scene started anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/subway/PlatformMission.h"
#include "content/scenes/subway/SubwayScene.h"
#include "content/templates/subway/SubwayLocations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/Files.h"
#include "game/interface/loading/AnotherSceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/RailroadEngine/BogieRotationController.h"
#include "game/subway/SubwayCentralDoorController.h"
#include "game/subway/SubwayDoorController.h"
#include "game/subway/SubwayLocationLoader.h"
#include "game/subway/SubwayPhysicalFpc.h"
#include "game/subway/SubwayTrainController.h"
#include "game/world/missions/FPC.h"
#include "game/world/missions/FPCTriggerSeater.h"
#include "game/world/missions/speechMasterConnecter.h"
#include "support/Harness.h"
#include "support/ScenarioRun.h"

namespace {

// GoogleTest builds this fixture anew for each test, so no harness, store contents or script
// output passes from one test to the next.
struct SubwayTest : ::testing::Test {
    test::Harness h;
    std::vector<std::string> lines;

    // Anything the boot or the scene should find in the store has to be written before this call.
    // After h.Restart() it must be called again to get a booted runtime with the subway in it. A
    // failed ASSERT ends this function only, not the test that called it.
    void Start() {
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kSubwayScene);
        h.StepFrames(2);  // built at the end of the first frame, started in the second
    }
    bool Play(const std::string& script) { return test::PlayScenario(h, script, lines); }
};

// The stored graphics values are choices, not the settings themselves: fpsLimit 2 must come out as
// 60 frames a second and msaaMode 1 as 2 samples. Progress is seeded with 7 km and 55 coins,
// values other than zero, so that a reset shows as well as an addition.
TEST_F(SubwayTest, PackagedRideAppliesTheStoredGraphicsAndLeavesProgressAlone) {
    h.store().SetInt("fpsLimit", 2);
    h.store().SetInt("msaaMode", 1);
    h.store().SetInt("km", 7);
    h.store().SetInt("coins", 55);
    h.store().Save();
    Start();
    {
        engine::Runtime::Scope scope(h.rt());
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 2);
    }
    auto text = engine::Files::ReadFile(h.rt().contentDir() / "scenarios" / "subway.txt");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Play(*text)) << h.LogText();
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
    // The progress is read only after a quit and a restart, so a write made while the session
    // closes down would be caught too.
    h.rt().Quit();
    h.Restart();
    EXPECT_EQ(h.store().GetInt("km"), 7);
    EXPECT_EQ(h.store().GetInt("coins"), 55);
}

TEST_F(SubwayTest, TheWalkerRidesAMinuteAtTopSpeedAndAcrossASwap) {
    Start();
    // The joystick stays pushed for 8 s after the walker is aboard, which takes him well inside
    // before the train moves. Engine is held and not released, so the train keeps its power
    // through the stepping loop below.
    ASSERT_TRUE(Play(R"(
        press RightDoors
        until doors-right open within 3s
        steer WalkerJoystick 0 100
        until aboard-car 0 within 3s
        wait 8
        release WalkerJoystick
        hold Engine
        until subway-speed >= 40 within 60s
    )")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    auto* train = engine::FindObjectOfType<SubwayMode::SubwayTrainController>();
    auto* walker = engine::FindObjectOfType<SubwayMode::SubwayPhysicalFpc>();
    auto* loader = engine::FindObjectOfType<SubwayMode::SubwayLocationLoader>();
    train->enginePower = 60;  // a test train that reaches its top speed at once
    // A walker aboard is a child of his carriage. Keeping this pointer lets the loop notice a move
    // to another carriage or a detachment, even if it lasts a single frame.
    const engine::Transform* car = walker->transform()->parent();
    ASSERT_NE(car, nullptr);
    int frames = 0, topSpeedFrames = 0;
    // With the harness's 0.02 s frames, 60 * 50 is 3000 frames, or a minute at top speed, and 90 *
    // 50 caps the whole ride at a minute and a half. The fast frames need not be consecutive. If
    // the cap ends the loop, the count checked after it falls short and the test fails.
    while (topSpeedFrames < 60 * 50 && frames < 90 * 50) {
        h.Step();
        ++frames;
        if (train->GetTrainSpeed() >= 0.97f * train->maxSpeed) ++topSpeedFrames;
        ASSERT_TRUE(walker->InTrain()) << "frame " << frames;
        ASSERT_EQ(walker->transform()->parent(), car) << "frame " << frames;
        // The position is taken relative to the carriage, so the train's own travel and the shift
        // of a swap drop out, and what remains is the walker sliding, falling or being thrown
        // about.
        const engine::Vector3 local = walker->transform()->localPosition();
        ASSERT_LT(std::fabs(local.x), 1.5f) << "frame " << frames;
        ASSERT_LT(std::fabs(local.z), 10.0f) << "frame " << frames;
        ASSERT_GT(local.y, 1.0f) << "frame " << frames;  // above the carriage floor
    }
    EXPECT_GE(topSpeedFrames, 60 * 50);
    EXPECT_GE(loader->currentLocationIndex(), 1);  // swapped at least once on the way
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The walker left on the platform is put on each new location's platform and stays standing
// there; the doors keep the state they had, and the bogies stay straight on the straight line.
TEST_F(SubwayTest, ThreeSwapsPutTheWalkerOnEachPlatformAndChangeNeitherDoorsNorBogies) {
    Start();
    ASSERT_TRUE(Play("press RightDoors\nuntil doors-right open within 5s")) << h.LogText();
    engine::Runtime::Scope scope(h.rt());
    auto* train = engine::FindObjectOfType<SubwayMode::SubwayTrainController>();
    auto* walker = engine::FindObjectOfType<SubwayMode::SubwayPhysicalFpc>();
    auto* loader = engine::FindObjectOfType<SubwayMode::SubwayLocationLoader>();
    const auto doors = engine::FindObjectsOfType<SubwayMode::SubwayDoorController>();
    // Doors and bogies are looked up once and used through all the swaps: a swap changes the
    // location around the train, while the train's own parts have to stay the same objects.
    const auto bogies = engine::FindObjectsOfType<RailroadEngine::Scripts::BogieRotationController>();
    ASSERT_FALSE(doors.empty());
    ASSERT_FALSE(bogies.empty());
    std::vector<engine::Vector3> leaves;
    // Recorded with the doors already open, in the same order as doors, so leaves[i] belongs to
    // doors[i]. The later comparison is exact, so a leaf that closes and reopens, or is still
    // sliding after a swap, fails.
    for (auto* d : doors) leaves.push_back(d->rightFrontDoor->transform()->localPosition());
    train->enginePower = 60;
    // The handler is called directly and no pointer-up follows, so the engine runs on through
    // every swap in the loop.
    train->OnEnginePointerDown();
    for (int swap = 0; swap < content::subway::kUndergroundLocations; ++swap) {
        // Each swap gets up to 3000 frames, a minute of ride. The index is compared for equality,
        // so the locations have to come up one after another, starting from 0.
        ASSERT_TRUE(h.StepUntil([&] { return loader->currentLocationIndex() == swap; }, 60 * 50)) << swap;
        h.StepSeconds(2);  // the physics runs on: the walker must have landed where it was put
        const engine::Vector3 at = walker->transform()->position();
        EXPECT_FALSE(walker->InTrain()) << swap;
        EXPECT_TRUE(walker->isGrounded()) << swap;
        // The walker's position lies 0.9 above the floor he stands on, so a walker who sank into
        // the platform or was left hanging in the air falls outside the 0.1 tolerance.
        EXPECT_NEAR(at.y, content::subway::kFloorY + 0.9f, 0.1f) << swap;
        EXPECT_NEAR(at.z, 40, 0.5f) << swap;  // the location's respawn point
        for (size_t i = 0; i < doors.size(); ++i) {
            EXPECT_TRUE(doors[i]->isRightOpen()) << swap;
            EXPECT_FALSE(doors[i]->isLeftOpen()) << swap;
            EXPECT_EQ(doors[i]->rightFrontDoor->transform()->localPosition(), leaves[i]) << swap;
        }
        for (auto* b : bogies) EXPECT_NEAR(b->currentAngle(), 0, 0.5f) << swap;
    }
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// Each sound the player triggers in the subway has a clip, so it is heard, not merely started.
TEST_F(SubwayTest, DoorsEngineWheelsAndSwitchesAreHeard) {
    Start();
    engine::AudioSource *doors, *engineSound, *wheels, *lights, *camera;
    {
        engine::Runtime::Scope scope(h.rt());
        auto* train = engine::FindObjectOfType<SubwayMode::SubwayTrainController>();
        doors = engine::FindObjectOfType<SubwayMode::SubwayCentralDoorController>()->doorsAudio.get();
        camera = engine::FindObjectOfType<SubwayMode::SubwayCameraSwitcher>()->buttonSwitchSound.get();
        engineSound = train->engineAudio.get();
        wheels = train->wheelsAudio.get();
        lights = train->buttonSwitchAudio.get();
    }
    ASSERT_TRUE(doors && engineSound && wheels && lights && camera);
    // Both must be silent before the train is started, otherwise their playing at the end would
    // prove nothing.
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_FALSE(wheels->isPlaying());
    ASSERT_TRUE(Play("press RightDoors")) << h.LogText();
    // Checked straight after the press, before a short clip can run out. isPlaying also counts
    // one-shots, so it holds for either way of starting the sound.
    EXPECT_TRUE(doors->isPlaying());
    ASSERT_TRUE(Play("press Lights")) << h.LogText();
    EXPECT_TRUE(lights->isPlaying());
    ASSERT_TRUE(Play("press Camera")) << h.LogText();
    EXPECT_TRUE(camera->isPlaying());
    // Waiting for a speed of 5 makes sure the train is really rolling when the wheels are checked,
    // not merely powered.
    ASSERT_TRUE(Play("hold Engine\nuntil subway-speed >= 5 within 30s")) << h.LogText();
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(wheels->isPlaying());
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The first platform's mission: the walker goes along the platform to the marked spot, stays
// while the count runs, and is paid once; the speaker there greets and answers; the marker of
// a paid mission is up when the subway is entered again.
TEST_F(SubwayTest, ThePlatformMissionPaysOnceAndMarksItselfDone) {
    namespace pm = content::platform_mission;
    // Starting from 10 rather than 0 shows that the reward is added to the balance and does not
    // replace it.
    h.store().SetInt("coins", 10);
    Start();
    ASSERT_TRUE(Play("expect not active MissionDoneMarker")) << h.LogText();
    ASSERT_TRUE(Play(R"(
        steer WalkerJoystick -100 0
        until active MissionProgress within 20s
        release WalkerJoystick
        wait 2.2s
    )")) << h.LogText();
    speechMasterConnecter* speaker = nullptr;
    {
        engine::Runtime::Scope scope(h.rt());
        speaker = engine::FindObjectOfType<speechMasterConnecter>();
        ASSERT_NE(speaker, nullptr);
        EXPECT_TRUE(speaker->tooCloseUsed);
        EXPECT_TRUE(speaker->tooLoad->isPlaying());
    }
    // The count is about 2.2 s old here, and nothing may be paid before it is finished.
    EXPECT_EQ(h.store().GetInt("coins"), 10);
    ASSERT_TRUE(Play(R"(
        until active MissionReward within 4s
        wait 2
        expect active MissionDoneMarker
        expect not active MissionProgress
        expect key missionSubwayPlatform == 1
        press MissionRewardClose
        expect not active MissionReward
    )")) << h.LogText();
    EXPECT_EQ(h.store().GetInt("coins"), 10 + pm::kCoins);
    // Off the spot and back: the count does not run again, nothing more is paid.
    ASSERT_TRUE(Play(R"(
        steer WalkerJoystick -100 0
        wait 2s
        release WalkerJoystick
        steer WalkerJoystick 100 0
        wait 2s
        release WalkerJoystick
        wait 7s
        expect not active MissionReward
    )")) << h.LogText();
    // The reward had to appear within 2.2 + 4 = 6.2 s of the first count's start. The walker has
    // now stood 7 s after walking back for as long as he walked away, so a second payment would
    // have shown by now.
    EXPECT_EQ(h.store().GetInt("coins"), 10 + pm::kCoins);
    h.rt().Quit();
    h.Restart();
    // The new session never walks to the spot, so the marker can only come from what the first one
    // stored.
    Start();
    ASSERT_TRUE(Play("expect active MissionDoneMarker")) << h.LogText();
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// The mission kit's own walker: taken on with its button, it walks the platform, sits down on
// the bench it walks into and gets up as it walks on, and reaches the mission's spot.
TEST_F(SubwayTest, TheKitsWalkerSitsOnTheBenchesOnItsWayToTheSpot) {
    namespace pm = content::platform_mission;
    Start();
    ASSERT_TRUE(Play("press MissionWalkerToggle\nwait 1s\nexpect active MissionWalkerCamera\n")) << h.LogText();
    FPCTriggerSeater* seater = nullptr;
    FPC* fpc = nullptr;
    {
        engine::Runtime::Scope scope(h.rt());
        seater = engine::FindObjectOfType<FPCTriggerSeater>();
        fpc = engine::FindObjectOfType<FPC>();
    }
    ASSERT_TRUE(seater && fpc);
    // Both baselines are taken before the walker moves, while he is still upright and at full
    // speed.
    const float walking = fpc->speed;
    const float standing = fpc->camera->transform()->localPosition().y;
    ASSERT_TRUE(Play("steer MissionJoystick 0 100\n")) << h.LogText();
    // The joystick is not released after the steer, so the same push carries him onto the bench,
    // off it again and on to the spot. The limits are 300 frames (6 s) to sit down and 500 (10 s)
    // to get up.
    ASSERT_TRUE(h.StepUntil([&] { return seater->seated; }, 300)) << h.LogText();
    // Sitting halves the speed and lowers the camera by 1. Exact values also catch the change
    // being applied twice, which would give a quarter of the speed and a drop of 2.
    EXPECT_FLOAT_EQ(fpc->speed, walking / 2);
    EXPECT_FLOAT_EQ(fpc->camera->transform()->localPosition().y, standing - 1);
    ASSERT_TRUE(h.StepUntil([&] { return !seater->seated; }, 500)) << h.LogText();
    EXPECT_FLOAT_EQ(fpc->speed, walking);
    ASSERT_TRUE(Play("until active MissionProgress within 20s\n")) << h.LogText();
    ASSERT_TRUE(Play("press MissionWalkerToggle\nexpect not active MissionWalkerCamera\n")) << h.LogText();
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

// Leaving takes some time, so the script waits for the scene's name instead of expecting it right
// after the press.
TEST_F(SubwayTest, TheMenuButtonLeavesForTheMenu) {
    Start();
    ASSERT_TRUE(Play("press ToMenu\nuntil scene Menu within 10s")) << h.LogText();
}

// Start() is not used here because it loads the subway itself; only the content is booted, and the
// loading component has to bring the scene in.
TEST_F(SubwayTest, TheLoadingScreenOpensTheSubwayByName) {
    ASSERT_TRUE(content::Boot(h.rt()));
    {
        engine::Runtime::Scope scope(h.rt());
        auto* loading = engine::GameObject::Create("Loading")->AddComponent<AnotherSceneLoader>();
        // The fields are set before the first step, so the loader already has its target when it
        // begins to run.
        loading->sceneName = content::kSubwayScene;
        loading->darkningSpeed = 3;
    }
    // The scope above has closed, so the predicate opens its own for each lookup. The train
    // controller's presence stands for the subway being loaded, and 500 frames allow 10 s for it.
    EXPECT_TRUE(h.StepUntil([&] {
        engine::Runtime::Scope scope(h.rt());
        return engine::FindObjectOfType<SubwayMode::SubwayTrainController>() != nullptr;
    }, 500));
}

}  // namespace
