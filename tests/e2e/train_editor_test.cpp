#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/parts/TrainEditor.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/world/editors/TrainSerializer.h"
#include "support/EditorScene.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"

using namespace engine;
namespace te = content::train_editor;

namespace {

float LengthOf(const Template* tpl) {
    GameObject* probe = Instantiate(*tpl, nullptr);
    const float length = probe->GetComponent<CarMoveManager>()->carriageLength;
    Destroy(probe);
    return length;
}

// The packaged scenario builds a locomotive and two coaches (a baggage car is placed, slid and
// deleted again), saves them as slot 0 and drives them to a paid stop at the start station with
// the door panel open. What it stored must survive a restart and build the same train again.
TEST(TrainEditorScenario, SavedSlotSurvivesARestartAndRebuildsTheTrain) {
    test::Harness h;
    {
        test::FreeDriveSession drive(h);
        ASSERT_TRUE(drive.Load(true)) << h.LogText();
        auto text = Files::ReadFile(h.rt().contentDir() / "scenarios" / "train_editor.txt");
        ASSERT_TRUE(text);
        ASSERT_TRUE(drive.Play(*text)) << h.LogText();
        EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
    }
    h.rt().Quit();
    h.Restart();

    test::FreeDriveSession drive(h);
    ASSERT_TRUE(drive.Load(true)) << h.LogText();
    EXPECT_GE(h.store().GetInt("coins"), 11);
    EXPECT_EQ(h.store().GetString(te::SlotNameKey(0)), "Freight one");
    auto saved = TrainSerializer::Deserialize(h.store().GetString(te::SlotRecordKey(0)));
    ASSERT_TRUE(saved);
    auto& db = test::Trains();
    const float loco = LengthOf(db.RedactorLocomotives[0]), coach = LengthOf(db.RedactorCars[0]);
    const std::vector<RedactorCarriageData> expected = {{true, 0, -loco}, {false, 0, 0}, {false, 0, coach}};
    EXPECT_EQ(*saved, expected);

    // A fresh run loads the slot over a train being edited: the rebuilt vehicles stand at the
    // saved positions, touching and not overlapping, with the cameras on the new locomotive.
    ASSERT_TRUE(drive.Play(std::string(test::kOpenEditor) +
                           "press Locomotive3\npress Carriage1\npress OpenTrainSaves\npress Load\nwait 1\n"))
        << h.LogText();
    TrainRedactor* r = test::Editor();
    const std::vector<GameObject*> cars = test::Vehicles(r);
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(r->theTrain->transform()->childCount(), 3);
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i]->name(), "clone" + std::to_string(i));
        EXPECT_EQ(cars[i]->transform()->parent(), r->theTrain->transform());
        EXPECT_FLOAT_EQ(cars[i]->transform()->position().z, expected[i].GetZPos());
    }
    EXPECT_EQ(test::Overlap(cars), "");
    EXPECT_FLOAT_EQ(test::SpanOf(cars[0]).back, test::SpanOf(cars[1]).front);
    EXPECT_EQ(r->GetCreatedTrain(), expected);
    EXPECT_EQ(db.CustomTrainPerformance, db.LocomotiveOrderedHolders[0]);
    auto* cameras = FindObjectOfType<DefaultCamerasManager>();
    EXPECT_EQ(cameras->outsideCabin->transform()->parent(), cars[0]->transform());
    EXPECT_EQ(cameras->insideCabin->transform()->parent(), cars[0]->transform());
    EXPECT_EQ(r->loadedCar(), cars[2]);
    EXPECT_TRUE(r->deleteButton->IsInteractable());

    // The rebuild counter goes on between loads.
    ASSERT_TRUE(drive.Play("press OpenTrainSaves\npress Load\nwait 1\n")) << h.LogText();
    EXPECT_EQ(test::Vehicles(r)[0]->name(), "clone3");
    EXPECT_EQ(r->theTrain->transform()->childCount(), 3);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

}  // namespace
