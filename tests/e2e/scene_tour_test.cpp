// Every scene visited as a player would, one after another in one runtime: the menu, the account
// screens, the shop with each livery preview, the free drive in and out of the cab, the test
// drive and the subway. None of it may log an error or a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/account_backend/BackendProcess.h"
#include "content/ContentBoot.h"
#include "content/scenes/account/AccountScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/subway/SubwayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/net/rooms/RoomClient.h"
#include "game/data/Catalogue.h"
#include "game/economy/liveries/LiveryViewer.h"
#include "game/economy/fixtures/CloudFixture.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/train/CarMoveManager.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"
#include "support/RoomWorld.h"
#include "support/UiDriver.h"

namespace {

std::string Complaints(engine::Runtime& rt) {
    std::string out;
    for (const auto& line : rt.logCapture().Lines())
        if (line.level != engine::LogLevel::Info) out += line.text + "\n";
    return out;
}

TEST(SceneTour, EverySceneOpensAndPlaysWithoutAnErrorOrWarning) {
    test::BackendProcess backend;
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    test::UseFixtureSettings(h.rt());
    test::UseBackend(h.rt(), backend.baseUrl(), backend.cert().string(), backend.accessKey());
    // The fixture's settings replace the development file, whose warning is the installation's
    // business, not a scene's.
    h.rt().logCapture().Clear();
    test::UiDriver ui{h};
    auto enter = [&](const char* scene) {
        {
            engine::Runtime::Scope scope(h.rt());
            h.rt().sceneManager().LoadScene(scene);
        }
        h.StepSeconds(3);
    };
    auto tap = [&](const std::string& name) {
        engine::GameObject* go = nullptr;
        {
            engine::Runtime::Scope scope(h.rt());
            go = engine::GameObject::Find(name);
        }
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(ui.Tap(go)) << name;
        h.StepSeconds(1);
    };

    enter(content::kMenuScene);
    enter(content::kAccountScene);
    enter(content::kShopScene);
    tap("TabLiveries");
    for (const auto* train : SO::Catalogue::Current().trains.AllTrains) {
        if (!train || !train->Repaintable || !train->Prefab) continue;
        SCOPED_TRACE(train->Prefab->name);
        tap("ViewLivery " + train->Prefab->name + " 1");
        tap("CloseLiveryViewer");
    }

    enter(content::kFreeDriveScene);
    {
        test::FreeDriveSession drive(h);
        ASSERT_TRUE(drive.Play("press Train 0\npress Start\nhold Throttle\nwait 10s\nhold Horn\nwait 1s\nrelease Horn\nrelease Throttle"));
        {
            engine::Runtime::Scope scope(h.rt());
            engine::FindObjectOfType<DefaultCamerasManager>()->SwitchActiveCamera();
        }
        ASSERT_TRUE(drive.Play("hold Brake\nwait 5s\nrelease Brake"));
    }
    enter("drive_test");
    h.StepSeconds(5);
    enter(content::kSubwayScene);
    h.StepSeconds(10);

    EXPECT_EQ(Complaints(h.rt()), "");
}

// Each livery preview opens on the whole locomotive (the powered car of a unit), seen from ahead
// of its cab and to one side.
TEST(SceneTour, TheLiveryPreviewShowsTheWholeLocomotiveFromThreeQuartersFront) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    test::UseFixtureSettings(h.rt());
    test::UiDriver ui{h};
    engine::Runtime::Scope scope(h.rt());
    h.rt().sceneManager().LoadScene(content::kShopScene);
    h.StepFrames(3);
    ASSERT_TRUE(ui.Tap(engine::GameObject::Find("TabLiveries")));
    auto* viewer = engine::FindObjectOfType<LiveryViewer>();
    for (const auto* train : SO::Catalogue::Current().trains.AllTrains) {
        if (!train || !train->Repaintable || !train->Prefab) continue;
        SCOPED_TRACE(train->Prefab->name);
        ASSERT_TRUE(ui.Tap(engine::GameObject::Find("ViewLivery " + train->Prefab->name + " 0")));
        h.StepFrames(2);
        engine::GameObject* loco = viewer->loadedLocomotive();
        ASSERT_NE(loco, nullptr);
        engine::GameObject* subject = loco;
        for (auto* car : loco->GetComponentsInChildren<CarMoveManager>())
            if (car->isLocomotive && subject == loco) subject = car->gameObject();
        auto* cam = viewer->cameraTransform->gameObject()->GetComponent<engine::Camera>();
        engine::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (auto* r : subject->GetComponentsInChildren<engine::Renderer>()) {
            const engine::Vector3 p = r->transform()->position();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            const engine::Vector3 seen = cam->WorldToScreenPoint(p);
            EXPECT_GT(seen.z, 0) << r->gameObject()->name() << " is behind the camera";
            EXPECT_TRUE(seen.x >= 0 && seen.x <= engine::Screen::width() && seen.y >= 0 &&
                        seen.y <= engine::Screen::height())
                << r->gameObject()->name() << " is out of the picture at " << seen.x << ", " << seen.y;
        }
        // A train runs towards -z: the camera stands ahead of the front and beside the body.
        const engine::Vector3 at = cam->transform()->position();
        EXPECT_LT(at.z, lo.z);
        EXPECT_GT(at.x, hi.x);
        ASSERT_TRUE(ui.Tap(engine::GameObject::Find("CloseLiveryViewer")));
        h.Step();
    }
}

// The room scene is entered from a room, as the lobby does it; the admin drives alone for a while.
TEST(SceneTour, TheRoomSceneOpensFromARoomWithoutAnErrorOrWarning) {
    test::RoomWorld world(test::RoomTransportKind::InProcess);
    test::Harness& h = world.Add("Tourist");
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    ASSERT_TRUE(world.CreateRoom(0, "R"));
    {
        engine::Runtime::Scope scope(h.rt());
        engine::RoomClient::Of(h.rt()).LoadLevel(content::kMultiPlayerScene);
    }
    for (int i = 0; i < 500; ++i) world.StepAll();
    {
        engine::Runtime::Scope scope(h.rt());
        EXPECT_NE(engine::FindObjectOfType<MultiPlayerGlobalSync>(), nullptr) << "the room scene is not loaded";
    }
    EXPECT_EQ(Complaints(h.rt()), "");
}

}  // namespace
