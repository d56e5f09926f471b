#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh.h"
#include "game/train/DefaultTrainController.h"
#include "game/multiplayer/RoomLinks.h"
#include "game/train/cab/RouteDisplayReceiver.h"
#include "game/train/cab/SpeedTextDisplay.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// The room's train receiver as the speed text sees it.
class FakeTrainReceiver : public Component, public RoomLinks::IRoomTrainSpeed {
public:
    float trainSpeed = 0;
    float GetTrainSpeed() const override { return trainSpeed; }
};

TEST(SpeedTextFormat, RoundsToNearestWithHalvesToEven) {
    struct Case {
        float speed;
        const char* shown;
    };
    // -1/12 per step is 2.5 km/h exactly in float arithmetic, the other half-way case.
    ASSERT_EQ(-0.083333336f * -30.0f, 2.5f);
    for (Case c : {Case{-1.5f, "45 km/h"}, Case{-0.05f, "2 km/h"}, Case{-0.083333336f, "2 km/h"},
                   Case{0.0f, "0 km/h"}, Case{-0.1f, "3 km/h"}, Case{-11.0f, "330 km/h"},
                   Case{0.5f, "-15 km/h"}}) {
        EXPECT_EQ(SpeedTextDisplay::FormatSpeed(c.speed), c.shown) << "speed " << c.speed;
    }
}

// A train model's cab with its 3D speed text, in a scene with the free-drive controller, the
// room's train receiver, or neither.
struct SpeedTextTest : ::testing::Test {
    test::Harness h;
    DefaultTrainController* controller = nullptr;
    FakeTrainReceiver* receiver = nullptr;
    TextMesh* label = nullptr;
    GameObject* cab = nullptr;

    void Build(bool withController, bool withReceiver) {
        h.LoadScene(withController ? "drive" : "MPscene", [&, withController, withReceiver] {
            if (withController) {
                // Only its speed is read here; kept disabled so the train menu stays out of it.
                controller = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
                controller->SetEnabled(false);
            }
            if (withReceiver) receiver = GameObject::Create("Receiver")->AddComponent<FakeTrainReceiver>();
            cab = GameObject::Create("cab");
            label = cab->AddComponent<TextMesh>();
            label->text = "--- km/h";
            cab->AddComponent<SpeedTextDisplay>();
        });
    }
};

TEST_F(SpeedTextTest, FreeDriveShowsTheControllerSpeedOncePerSecond) {
    Build(true, true);  // the controller wins over a receiver
    controller->speed = -1.5f;
    receiver->trainSpeed = -3.0f;
    h.StepSeconds(0.9f);
    EXPECT_EQ(label->text, "--- km/h");  // the scene's text for the first second
    h.StepSeconds(0.2f);
    EXPECT_EQ(label->text, "45 km/h");

    // Between readings the label holds, however the speed changes.
    controller->speed = -0.05f;
    h.StepSeconds(0.5f);
    EXPECT_EQ(label->text, "45 km/h");
    h.StepSeconds(0.6f);
    EXPECT_EQ(label->text, "2 km/h");

    // Reversing turns the model round, not the stored speed, so the readout stays positive.
    controller->SetNewMovementDirection(true);
    controller->speed = -1.0f;
    h.StepSeconds(1.0f);
    EXPECT_EQ(label->text, "30 km/h");
}

TEST_F(SpeedTextTest, RoomShowsTheReceivedSpeed) {
    Build(false, true);
    receiver->trainSpeed = -2.0f;
    h.StepSeconds(1.1f);
    EXPECT_EQ(label->text, "60 km/h");
    receiver->trainSpeed = 0.0f;
    h.StepSeconds(1.0f);
    EXPECT_EQ(label->text, "0 km/h");
}

TEST_F(SpeedTextTest, RemovesItselfWhereNothingDrivesTheTrain) {
    Build(false, false);
    h.StepSeconds(2.5f);
    EXPECT_EQ(cab->GetComponent<SpeedTextDisplay>(), nullptr);
    EXPECT_EQ(label->text, "--- km/h");
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST(RouteBoards, ShowTheStoredTextOfTheirKeyFromWhenTheModelIsPlaced) {
    test::Harness h;
    h.store().SetString("elRouteDisplay", "Central - Airport");
    h.store().SetString("trainRouteDisplay", "Express 7");
    TextMesh *first = nullptr, *second = nullptr, *unset = nullptr;
    auto board = [](const char* name, const char* key) {
        GameObject* go = GameObject::Create(name);
        auto* text = go->AddComponent<TextMesh>();
        text->text = "board";
        auto* r = go->AddComponent<RouteDisplayReceiver>();
        if (key) r->tag = key;
        return text;
    };
    h.LoadScene("drive", [&] {
        first = board("first", nullptr);  // the default key
        second = board("second", "trainRouteDisplay");
        unset = board("unset", "neverSaved");
    });
    h.Step();
    EXPECT_EQ(first->text, "Central - Airport");
    EXPECT_EQ(second->text, "Express 7");
    EXPECT_EQ(unset->text, "");

    // A text saved during the drive shows only on a board placed afterwards.
    h.store().SetString("elRouteDisplay", "Depot");
    h.StepFrames(3);
    EXPECT_EQ(first->text, "Central - Airport");
    TextMesh* later = board("later", nullptr);
    h.Step();
    EXPECT_EQ(later->text, "Depot");
}

}  // namespace
