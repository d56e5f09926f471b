#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/train/lights/FrontLightsData.h"
#include "game/train/lights/FrontLightsManager.h"
#include "support/UiDriver.h"

using namespace engine;
using Mode = FrontLightsData::FrontLightsMode;

namespace {

// Records what the head-light state tells it, as the room's front-light sync would hear it.
class RecordingListener : public Component, public FrontLightsData::IUpdateFrontLightsListener {
public:
    std::vector<Mode> heard;
    void OnFrontLightsModeChanged(Mode m) override { heard.push_back(m); }
};

struct Model {
    GameObject* root;
    FrontLightsManager* lamps;
    GameObject *white2Off, *white2On, *redWhite;

    // Which lamp objects are shown: two white, two white with headlight, red and white.
    std::array<bool, 3> Shown() const {
        return {white2Off->activeSelf(), white2On->activeSelf(), redWhite->activeSelf()};
    }
};

Model MakeModel(const char* name) {
    Model m;
    m.root = GameObject::Create(name);
    m.white2Off = GameObject::Create("white2Off", m.root->transform());
    m.white2On = GameObject::Create("white2On", m.root->transform());
    m.redWhite = GameObject::Create("redWhite", m.root->transform());
    m.lamps = m.root->AddComponent<FrontLightsManager>();
    m.lamps->white2HeadlightOff = m.white2Off;
    m.lamps->white2HeadlightOn = m.white2On;
    m.lamps->redWhiteHeadlightOn = m.redWhite;
    return m;
}

// A driving scene: the head-light state with its button on the controls, and one train model.
struct FrontLightsTest : ::testing::Test {
    test::Harness h;
    test::UiDriver ui{h};
    FrontLightsData* data = nullptr;
    Button* button = nullptr;
    Model model{};

    void Build(int startIndex = 0) {
        h.LoadScene("drive", [&, startIndex] {
            data = GameObject::Create("FrontLights")->AddComponent<FrontLightsData>();
            data->frontLightModeIndex = startIndex;
            Canvas* canvas = test::UiDriver::MakeCanvas();
            button = test::UiDriver::MakeButton("HeadLights", canvas->transform(), {0, 0});
            button->onClick.AddListener([this] { data->SwitchFrontLights(); }, data);
            model = MakeModel("train");
        });
        h.Step();
    }
};

TEST_F(FrontLightsTest, ButtonCyclesTheFourModesAndTheLampsFollow) {
    Build();
    // The lamps start showing whatever the model was built with; the switcher fixes them at once.
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{false, false, false}));

    struct Step {
        int index;
        std::array<bool, 3> shown;
    };
    const Step presses[] = {
        {1, {true, false, false}},   // two white lamps
        {2, {false, true, false}},   // two white lamps and the headlight
        {3, {false, false, true}},   // red and white with the headlight
        {0, {false, false, false}},  // off again
        {1, {true, false, false}},
    };
    for (const Step& s : presses) {
        ASSERT_TRUE(ui.Tap(button->gameObject()));
        EXPECT_EQ(data->frontLightModeIndex, s.index);
        EXPECT_EQ(model.Shown(), s.shown) << "after reaching mode " << s.index;
    }
}

TEST_F(FrontLightsTest, LateListenersHearTheCurrentModeAtOnceAndRepeatsPushNothing) {
    Build(2);
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{false, true, false}));

    auto* sync = GameObject::Create("sync")->AddComponent<RecordingListener>();
    data->RegisterUpdateFrontLightsListener(sync);
    EXPECT_EQ(sync->heard, (std::vector<Mode>{Mode::White2HeadlightOn}));

    // A push of index 2 has not happened yet, so the first forced update still goes out; after
    // that, writing the same index again (as the room sync does) tells nobody.
    data->ForceUpdateFrontLights();
    data->frontLightModeIndex = 2;
    data->ForceUpdateFrontLights();
    EXPECT_EQ(sync->heard, (std::vector<Mode>{Mode::White2HeadlightOn, Mode::White2HeadlightOn}));

    // A train model placed later (a new menu choice) shows the current lamps when it starts,
    // even though that mode was pushed already.
    Model second = MakeModel("second");
    h.Step();
    EXPECT_EQ(second.Shown(), (std::array<bool, 3>{false, true, false}));

    data->frontLightModeIndex = 3;
    data->ForceUpdateFrontLights();
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(second.Shown(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(sync->heard.back(), Mode::RedWhiteHeadlightOn);
}

TEST_F(FrontLightsTest, UnregisterTakesOneOccurrenceAndADestroyedModelIsDropped) {
    Build();
    auto* sync = GameObject::Create("sync")->AddComponent<RecordingListener>();
    data->RegisterUpdateFrontLightsListener(sync);
    data->RegisterUpdateFrontLightsListener(sync);
    data->UnregisterUpdateFrontLightsListener(sync);
    sync->heard.clear();

    Destroy(model.root);
    h.Step();
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_EQ(sync->heard, (std::vector<Mode>{Mode::White2HeadlightOff}));
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST_F(FrontLightsTest, IndexOutsideTheTableLeavesTheLampsAndTheButtonRestartsTheCycle) {
    Build(1);
    auto* sync = GameObject::Create("sync")->AddComponent<RecordingListener>();
    data->RegisterUpdateFrontLightsListener(sync);
    sync->heard.clear();

    // As a broken room message would write it.
    for (int bad : {4, -3}) {
        data->frontLightModeIndex = bad;
        data->ForceUpdateFrontLights();
        EXPECT_TRUE(sync->heard.empty());
        EXPECT_EQ(model.Shown(), (std::array<bool, 3>{true, false, false}));
    }
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "outside the mode table"));

    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_EQ(data->frontLightModeIndex, 0);
    EXPECT_EQ(sync->heard, (std::vector<Mode>{Mode::Off}));
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{false, false, false}));
}

TEST(FrontLightsManagerFailures, MissingLampOrMissingStateIsReportedNotFatal) {
    test::Harness h;
    FrontLightsData* data = nullptr;
    Model model{};
    h.LoadScene("drive", [&] {
        data = GameObject::Create("FrontLights")->AddComponent<FrontLightsData>();
        data->frontLightModeIndex = 2;
        model = MakeModel("train");
        model.lamps->redWhiteHeadlightOn = nullptr;
    });
    h.Step();
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "missing a lamp object"));
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{false, true, true}));
    data->frontLightModeIndex = 1;
    data->ForceUpdateFrontLights();
    EXPECT_EQ(model.Shown(), (std::array<bool, 3>{true, false, true}));

    h.LoadScene("preview", [&] { model = MakeModel("train"); });
    h.Step();
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "found no FrontLightsData"));
    EXPECT_EQ(h.ErrorCount(), 0u);
}

}  // namespace
