#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentBoot.h"
#include "content/scenes/drive_test/DriveTestScene.h"
#include "content/scenes/parts/CameraRig.h"
#include "engine/core/Runtime.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Catalogue.h"
#include "game/train/BogieUniversalController.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/TrainHitboxAndMassMonitor.h"
#include "game/train/TrainSpeedModel.h"
#include "game/train/cab/CabLayout.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct TrainContentTest : ::testing::Test {
    test::Harness h;
    // Declared after the harness because it is built from the harness's runtime. Members are
    // destroyed in reverse order, so the scope closes before the runtime goes.
    Runtime::Scope scope{h.rt()};
    SO::Catalogue* cat = nullptr;
    void SetUp() override {
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        cat = &SO::Catalogue::Current();
        ASSERT_FALSE(cat->trains.AllTrains.empty());
    }
};

// Every vehicle template is a real model: cars with their marker, box and bogies.
TEST_F(TrainContentTest, EveryCatalogueVehicleIsBuiltFromCars) {
    // A copy, so that adding the other lists leaves the catalogue's own list alone.
    std::vector<const Template*> vehicles = cat->trains.RedactorLocomotives;
    for (const auto* t : cat->trains.AllTrains) vehicles.push_back(t->Prefab);
    vehicles.insert(vehicles.end(), cat->trains.RedactorCars.begin(), cat->trains.RedactorCars.end());
    vehicles.insert(vehicles.end(), cat->trains.AdditionalCars.begin(), cat->trains.AdditionalCars.end());
    vehicles.push_back(cat->trains.DiningCar);
    vehicles.push_back(cat->trains.BaggageCar);
    for (const Template* tpl : vehicles) {
        ASSERT_NE(tpl, nullptr);
        GameObject* go = Instantiate(*tpl);
        auto cars = go->GetComponentsInChildren<CarMoveManager>();
        ASSERT_FALSE(cars.empty()) << tpl->name;
        for (auto* car : cars) {
            ASSERT_NE(car->GetComponent<BoxCollider>(), nullptr) << tpl->name;
            EXPECT_TRUE(car->GetComponent<BoxCollider>()->isTrigger()) << tpl->name;
            EXPECT_EQ(car->GetComponentsInChildren<BogieUniversalController>().size(), 2u) << tpl->name;
            EXPECT_GT(car->carriageLength, 0.0f) << tpl->name;
        }
        // A search limited to position 0 is a prefix test: train_suburban_emu matches, a name with
        // train_ further in does not. A matching template is a whole train and carries one mass
        // monitor; any other is a single car and carries none.
        bool menuTrain = tpl->name.rfind("train_", 0) == 0;
        EXPECT_EQ(go->GetComponentsInChildren<TrainHitboxAndMassMonitor>().size(), menuTrain ? 1u : 0u) << tpl->name;
        if (menuTrain) {
            EXPECT_NE(go->name().find("TRAIN"), std::string::npos) << "the walker's inside-the-train volume";
        }
        if (!menuTrain) {
            EXPECT_EQ(cars.size(), 1u) << tpl->name;
        }
        Destroy(go);
    }
    h.Step();
}

// Seen from the cab camera where the train puts it, each button of the desk's panel is ahead of
// the camera and on the screen, on every train the player can drive; and neither the panel nor
// anything standing with it reaches into the strip down the middle of the view, where the track
// ahead runs to the horizon.
TEST_F(TrainContentTest, TheCabPanelIsInViewOfTheCabCameraAndClearOfTheTrackAheadOnEveryTrain) {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float stripLeft = screen.x * 0.45f, stripRight = screen.x * 0.55f;
    for (const SO::TrainData* record : cat->trains.AllTrains) {
        ASSERT_NE(record->Prefab, nullptr) << record->name;
        auto* controller = GameObject::Create("Controller");
        GameObject* train = Instantiate(*record->Prefab, controller->transform());
        float eyeZ = 0;
        ASSERT_TRUE(CabLayout::EyeZ(train, controller->transform(), eyeZ)) << record->name;
        auto* view = GameObject::Create("Cab", controller->transform());
        view->transform()->SetLocalPosition({record->CabinPosX, record->CabinPosY, eyeZ});
        view->transform()->SetLocalRotation(Quaternion::Euler(0, content::camera_rig::kCabYaw, 0));
        auto* cam = view->AddComponent<Camera>();
        EXPECT_GE(record->CabinPosY, CabLayout::kLowestEye) << record->name;
        EXPECT_LE(record->CabinPosY, CabLayout::kHighestEye) << record->name;
        Transform* cab = train->transform()->GetChild(0)->Find("Cab");
        ASSERT_NE(cab, nullptr) << record->name;
        for (const char* name : {"RadioButton", "TabletSwitch", "TabletMode"}) {
            RectTransform* button = nullptr;
            for (auto* rect : cab->gameObject()->GetComponentsInChildren<RectTransform>())
                if (!button && rect->gameObject()->name() == name) button = rect;
            ASSERT_NE(button, nullptr) << record->name << " " << name;
            Vector3 corners[4];
            button->GetWorldCorners(corners);
            for (const Vector3& corner : corners) {
                const Vector3 at = cam->WorldToScreenPoint(corner);
                EXPECT_GT(at.z, 0.3f) << record->name << " " << name << ": behind the camera";
                EXPECT_GT(at.x, 0) << record->name << " " << name;
                EXPECT_LT(at.x, screen.x) << record->name << " " << name;
                EXPECT_GT(at.y, 0) << record->name << " " << name << ": below the screen";
                EXPECT_LT(at.y, screen.y) << record->name << " " << name << ": above the screen";
            }
        }
        // Everything in the cab ahead of the driver but the desk, the lining and the glass.
        std::vector<std::pair<std::string, std::vector<Vector3>>> furniture;
        for (auto* rect : cab->gameObject()->GetComponentsInChildren<RectTransform>()) {
            if (rect->gameObject()->name() != "CabPanel") continue;
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            furniture.push_back({"CabPanel", {corners, corners + 4}});
        }
        for (auto* r : cab->gameObject()->GetComponentsInChildren<Renderer>()) {
            const std::string& name = r->gameObject()->name();
            if (name == "Desk" || name == "Seat" || !r->mesh) continue;
            const Vector3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
            std::vector<Vector3> box;
            for (int i = 0; i < 8; ++i)
                box.push_back(r->transform()->TransformPoint(
                    {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
            furniture.push_back({name, box});
        }
        EXPECT_GE(furniture.size(), 4u) << record->name << ": the panel, its mount, the speed display, the tablet";
        for (const auto& [name, points] : furniture) {
            float left = screen.x, right = 0;
            for (const Vector3& p : points) {
                const Vector3 at = cam->WorldToScreenPoint(p);
                ASSERT_GT(at.z, 0.0f) << record->name << " " << name;
                left = std::min(left, at.x);
                right = std::max(right, at.x);
            }
            EXPECT_TRUE(right < stripLeft || left > stripRight)
                << record->name << " " << name << " covers the middle of the view: " << left << ".." << right;
        }
        Destroy(controller);
        h.Step();
    }
}

// Each menu train placed under a controller reports the sum of its cars, starts from standstill
// briskly, reaches 60 km/h in good time and settles just below its top speed within four minutes
// of held throttle.
TEST_F(TrainContentTest, EveryMenuTrainStartsAndSettlesNearItsTopSpeed) {
    const float k = cat->trains.DisplaySpeedScale;
    const float C = cat->trains.RollOutCoefficient;
    for (SO::TrainData* t : cat->trains.AllTrains) {
        auto* root = GameObject::Create("Controller");
        auto* c = root->AddComponent<DefaultTrainController>();
        c->trainData = &cat->trains;
        GameObject* model = Instantiate(*t->Prefab, root->transform());
        float sum = 0;
        for (auto* car : model->GetComponentsInChildren<CarMoveManager>()) sum += car->massKg;
        h.Step();

        // One roll-out step reveals the mass the monitor sent.
        c->gameStarted = true;
        c->speed = -1.0f;
        h.Step();
        EXPECT_FLOAT_EQ(c->speed, -1.0f + (1.0f / sum) * C) << t->name;

        TrainSpeedModel::Params p{
            sum, t->EnginePowerKw, t->MaxBrakingForceKn, t->GearRatio, t->StartPhaseLimit, t->MaxSpeed, k, C};
        // What a new player sees with the throttle held from standstill: moving within a few
        // seconds and at line speed within a minute or two.
        const bool freight = t->Type == SO::TrainType::Freight;
        const int crawlSteps = freight ? 8 * 50 : 5 * 50;
        const int sixtyLimitSteps = freight ? 120 * 50 : 40 * 50;
        int sixtyAt = -1;
        float v = 0;
        for (int i = 1; i <= 12000; ++i) {
            v = TrainSpeedModel::Step(p, v, true, false, false);
            int shown = TrainSpeedModel::DisplaySpeed(v, k);
            if (i == 1) {
                EXPECT_LT(v, 0.0f) << t->name << " does not start";
            }
            if (i == crawlSteps) {
                EXPECT_GE(shown, 5) << t->name << " after " << i / 50 << " s";
            }
            if (sixtyAt < 0 && shown >= 60) sixtyAt = i;
        }
        if (t->MaxSpeed > 60) {
            EXPECT_GT(sixtyAt, 0) << t->name << " never shows 60 km/h";
            EXPECT_LE(sixtyAt, sixtyLimitSteps) << t->name << " shows 60 km/h after " << sixtyAt / 50 << " s";
        }
        float vmax = static_cast<float>(t->MaxSpeed) / k;
        float g = t->GearRatio > 0 ? t->GearRatio : 1.0f;
        float a = (t->EnginePowerKw * 0.1f) / (sum / g + 1.0f / (1.5f / (g * g)));
        float settle = vmax * (1.0f - (C / sum) / a);
        EXPECT_NEAR(v / vmax, settle / vmax, 0.02f) << t->name << " shows " << TrainSpeedModel::DisplaySpeed(v, k);
        EXPECT_GT(settle / vmax, 0.95f) << t->name;
        Destroy(root);
        h.Step();
    }
}

TEST_F(TrainContentTest, DriveTestSceneDrivesTheFirstTrainIntoTheEndStop) {
    h.rt().sceneManager().LoadScene("drive_test");
    h.Step();
    auto* c = FindObjectOfType<DefaultTrainController>();
    ASSERT_NE(c, nullptr);
    h.Step();
    c->EnginePointerDown();
    h.StepFrames(50);
    // Forward is negative in the speed, in z and in the wheel's rotation about x.
    EXPECT_LT(c->speed, 0.0f);
    EXPECT_LT(c->transform()->position().z, 0.0f);
    auto* wheel = c->GetComponentInChildren<BogieUniversalController>()->transform()->GetChild(0);
    EXPECT_LT(wheel->localRotation().x, 0.0f) << "wheels turn forward";

    // Close to the stop at speed: the front car reaches the volume and the train is held.
    c->transform()->SetPosition({0, 0, content::kDriveTestEndZ + 60});
    c->speed = -1.0f;
    // The train runs towards negative z, so a start 60 above the end coordinate puts the stop
    // ahead of it. The lock has 200 steps to appear, and the speed is read one step after it.
    ASSERT_TRUE(h.StepUntil([&] { return c->speedLocked; }, 200));
    h.Step();
    EXPECT_EQ(c->speed, 0.0f);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

}  // namespace
