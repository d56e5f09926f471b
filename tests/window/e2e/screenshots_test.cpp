// Plays the free drive in a window and keeps screenshots of its main views in the build folder
// (tests/screenshots/), as CI artefacts.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenario/ScenarioPlayer.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopSession.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "support/LibraryKeeper.h"
#include "support/Harness.h"
#include "support/ScreenTour.h"

namespace {

[[maybe_unused]] const bool kLibrariesKept = test::KeepSharedLibrariesLoaded();

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

Image Load(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 3);
    if (data) {
        img.rgb.assign(data, data + static_cast<size_t>(img.w) * img.h * 3);
        stbi_image_free(data);
    }
    return img;
}

// Spread of the brightness: a blank (single-colour) picture has none.
double Spread(const Image& img) {
    double sum = 0, sq = 0;
    const size_t n = img.rgb.size();
    for (uint8_t v : img.rgb) sum += v, sq += static_cast<double>(v) * v;
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(sq / static_cast<double>(n) - mean * mean);
}

double MeanDifference(const Image& a, const Image& b) {
    double d = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) d += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return d / static_cast<double>(a.rgb.size());
}

// Driven in a small window where nothing is pressed (software drawing is slow), each view is
// taken at the game's full 1280x720, as the player sees it.
// Gives every car of the driven train a body to see where its template has none of its own yet
// (the placeholder models come with the car templates), so the outside and cab views have a train
// to differ by.
void GiveCarsBodies(engine::Runtime& rt, engine::Material* paint) {
    engine::Runtime::Scope scope(rt);
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    engine::GameObject* train = controller ? controller->GetTrain() : nullptr;
    if (!train) return;
    for (CarMoveManager* car : train->GetComponentsInChildren<CarMoveManager>()) {
        if (!car->GetComponentsInChildren<engine::Renderer>().empty()) continue;
        auto* body = engine::GameObject::Create("Body", car->transform());
        body->transform()->SetLocalPosition({0, 2, 0});
        auto* r = body->AddComponent<engine::Renderer>();
        r->boxSize = {3, 4, 18};
        r->SetSharedMaterial(paint);
    }
}

TEST(WindowDrive, ScreenshotsOfMenuDrivingCabAndStationAreDrawnAndDistinct) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    engine::WindowOptions o;
    o.width = 320;
    o.height = 180;
    std::string why;
    auto session = engine::DesktopSession::Open(h.rt(), o, &why);
    ASSERT_TRUE(session) << "no window for the screenshots: " << why;
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    h.Step();

    const std::filesystem::path dir = std::filesystem::absolute("screenshots");
    std::filesystem::create_directories(dir);
    auto paint = engine::Material::Create("car paint");
    paint->SetMainColor({0.6f, 0.1f, 0.1f, 1});
    // One player throughout, so a finger held in one step stays down in the next.
    std::vector<std::string> out;
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [&](const std::string& l) { out.push_back(l); });
    auto size = [&](bool full) {
        session->window().Resize(full ? 1280 : o.width, full ? 720 : o.height);
        h.StepFrames(2);
    };
    auto play = [&](const std::string& script) {
        ASSERT_TRUE(player.Parse(script, &why)) << why;
        ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());
    };
    std::vector<std::string> names;
    std::vector<Image> images;
    auto shot = [&](const std::string& name) {
        GiveCarsBodies(h.rt(), paint.get());
        h.Step();
        const std::string file = (dir / (name + ".png")).string();
        ASSERT_TRUE(session->SaveScreenshot(file, &why)) << why;
        names.push_back(name);
        images.push_back(Load(file));
        ASSERT_EQ(images.back().w, 1280) << name;
        EXPECT_GT(Spread(images.back()), 8.0) << name << " looks blank";
    };
    // Presses happen at the full size the interface is laid out for; the long runs between
    // stations are driven small.
    size(true);
    play("wait 5\n");
    shot("menu");
    play("press Train 0\npress Start\nwait 2\nhold Throttle\n");
    size(false);
    play("until speed >= 60 within 120s\n");
    size(true);
    shot("outside");
    play("press CameraSwitchButton\nwait 3\n");
    shot("cab");
    play("press CameraSwitchButton\nrelease Throttle\n");
    size(false);
    play("until station within 600s\nuntil brake-point within 600s\nhold Brake\nuntil stopped within 300s\n"
         "release Brake\n");
    size(true);
    play("press Doors\nwait 1s\n");
    shot("station");
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(MeanDifference(images[i], images[j]), 2.0)
                << names[i] << " and " << names[j] << " look alike";
}

// Every screen and window a player meets, drawn in a window at the size the interface is laid
// out for and kept as build/tests/screenshots/<screen>.png: icons, centred captions, windows over
// a dimmed screen.
TEST(WindowTour, KeepsAScreenshotOfEveryScreenAndWindow) {
    const std::filesystem::path dir = std::filesystem::absolute("screenshots");
    std::filesystem::create_directories(dir);
    for (const test::TourScreen& screen : test::ShippedScreens()) {
        test::ScreenVisit visit(screen, 1280, 720);
        engine::WindowOptions o;
        o.width = 1280;
        o.height = 720;
        std::string why;
        auto session = engine::DesktopSession::Open(visit.h.rt(), o, &why);
        ASSERT_TRUE(session) << "no window for the screenshots: " << why;
        visit.Show();
        visit.h.Step();
        const std::string file = (dir / (std::string(screen.name) + ".png")).string();
        ASSERT_TRUE(session->SaveScreenshot(file, &why)) << why;
        EXPECT_GT(Spread(Load(file)), 8.0) << screen.name << " looks blank";
    }
}

// Without a window the screenshot command draws the state offscreen, at the screen's size.
TEST(HeadlessScreenshot, DrawsTheMenuOffscreen) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    h.Step();
    const std::string file = (h.dataDir() / "menu.png").string();
    std::vector<std::string> out;
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [&](const std::string& l) { out.push_back(l); });
    std::string why;
    ASSERT_TRUE(player.Parse("wait 3\nscreenshot " + file + "\n", &why)) << why;
    ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());
    Image img = Load(file);
    EXPECT_EQ(img.w, 1280);
    EXPECT_EQ(img.h, 720);
    EXPECT_GT(Spread(img), 8.0);
}

}  // namespace
