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
#include "content/scenes/subway/SubwayScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopSession.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "support/Pixels.h"
#include "support/LibraryKeeper.h"
#include "support/Harness.h"
#include "support/ScreenTour.h"

namespace {

[[maybe_unused]] const bool kLibrariesKept = test::KeepSharedLibrariesLoaded();

// A window at the size the interface is laid out for.
std::unique_ptr<engine::DesktopSession> OpenWindow(engine::Runtime& rt, std::string* why) {
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    return engine::DesktopSession::Open(rt, o, why);
}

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

double MeanDifference(const Image& a, const Image& b) { return test::MeanDifference(a.rgb, b.rgb); }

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

// The spread of the brightness in the middle band of a picture: a cab view whose windscreen
// shows the track ahead is not one flat colour there.
double CentreSpread(const Image& img) {
    if (img.rgb.empty()) return 0;
    Image band;
    band.w = img.w * 2 / 5;
    band.h = img.h / 5;
    for (int y = img.h * 2 / 5; y < img.h * 2 / 5 + band.h; ++y) {
        const uint8_t* row = &img.rgb[(static_cast<size_t>(y) * img.w + img.w * 3 / 10) * 3];
        band.rgb.insert(band.rgb.end(), row, row + static_cast<size_t>(band.w) * 3);
    }
    return Spread(band);
}

// Screenshots kept in the build folder, each checked not to be blank and, at the end, to
// differ from every other.
struct ShotBook {
    std::filesystem::path dir = std::filesystem::absolute("screenshots");
    std::vector<std::string> names;
    std::vector<Image> images;
    ShotBook() { std::filesystem::create_directories(dir); }
    const Image& Take(engine::DesktopSession& session, test::Harness& h, const std::string& name) {
        h.Step();
        session.DrawFrame();
        const std::string file = (dir / (name + ".png")).string();
        std::string why;
        EXPECT_TRUE(session.SaveScreenshot(file, &why)) << why;
        names.push_back(name);
        images.push_back(Load(file));
        EXPECT_EQ(images.back().w, 1280) << name;
        EXPECT_GT(Spread(images.back()), 8.0) << name << " looks blank";
        return images.back();
    }
    void ExpectAllDiffer() const {
        for (size_t i = 0; i < images.size(); ++i)
            for (size_t j = i + 1; j < images.size(); ++j)
                EXPECT_GT(MeanDifference(images[i], images[j]), 2.0)
                    << names[i] << " and " << names[j] << " look alike";
    }
};

TEST(WindowDrive, ScreenshotsOfMenuDrivingCabAndStationAreDrawnAndDistinct) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    std::string why;
    auto session = OpenWindow(h.rt(), &why);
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
    auto play = [&](const std::string& script) {
        ASSERT_TRUE(player.Parse(script, &why)) << why;
        ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());
    };
    std::vector<std::string> names;
    std::vector<Image> images;
    auto shot = [&](const std::string& name) {
        GiveCarsBodies(h.rt(), paint.get());
        h.Step();
        session->DrawFrame();
        const std::string file = (dir / (name + ".png")).string();
        ASSERT_TRUE(session->SaveScreenshot(file, &why)) << why;
        names.push_back(name);
        images.push_back(Load(file));
        ASSERT_EQ(images.back().w, 1280) << name;
        EXPECT_GT(Spread(images.back()), 8.0) << name << " looks blank";
    };
    // Only the frames looked at are drawn, so that the long runs between stations cost no drawing.
    session->SetDrawEveryFrame(false);
    play("until not active EnterFade within 5s\n");
    shot("menu");
    play("press Train 0\npress Start\nwait 2\nhold Throttle\n");
    play("until speed >= 60 within 120s\n");
    shot("outside");
    play("press CameraSwitchButton\nwait 3\n");
    shot("cab");
    play("press CameraSwitchButton\nrelease Throttle\n");
    play("until station within 600s\nuntil brake-point within 600s\nhold Brake\nuntil stopped within 300s\n"
         "release Brake\n");
    play("press Doors\nwait 1s\n");
    shot("station");
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(MeanDifference(images[i], images[j]), 2.0)
                << names[i] << " and " << names[j] << " look alike";
}

// The outside view of each family of trains, the cab view of three of them and of the subway
// train, the seasons and a night with the lamps lit.
TEST(WindowDrive, TrainFamiliesCabsSeasonsAndNightAreDrawnAndDistinct) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    h.store().SetInt("km", 100000);  // every train open; the start offers the route chooser
    std::string why;
    auto session = OpenWindow(h.rt(), &why);
    ASSERT_TRUE(session) << "no window for the screenshots: " << why;
    // Only the frames looked at are drawn.
    session->SetDrawEveryFrame(false);
    ShotBook book;
    auto play = [&](const std::string& script) {
        std::vector<std::string> out;
        content::ScenarioPlayer player(h.rt(), h.frameDt(), [&](const std::string& l) { out.push_back(l); });
        ASSERT_TRUE(player.Parse(script, &why)) << why;
        ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());
    };
    auto load = [&](const char* scene, int season) {
        h.store().SetInt("season", season);
        {
            engine::Runtime::Scope scope(h.rt());
            h.rt().sceneManager().LoadScene(scene);
        }
        h.StepFrames(2);  // the load completes at the end of a step
        play("until not active EnterFade within 5s\n");
    };
    auto drive = [&](int train, int season) {
        load(content::kFreeDriveScene, season);
        play("wait 0.5\npress Train " + std::to_string(train) + "\npress Start\npress ChooseDefaultRoute\nwait 2s\n");
    };
    const struct {
        int train;
        const char* name;
        bool cab;
        bool front;  // the outside camera moved up to the front end too
    } families[] = {{0, "suburban_unit", false, false}, {1, "shunter", false, false},
                    {2, "electric_freight", false, false}, {3, "diesel_freight", false, false},
                    {4, "intercity", true, false},     {5, "diesel_unit", true, false},
                    {9, "steam", true, false},         {12, "high_speed", true, true}};
    for (const auto& f : families) {
        drive(f.train, 0);
        book.Take(*session, h, std::string("outside_") + f.name);
        if (f.front) {
            play("repeat 1\npress CameraMoveFrontButton\nend\nsteer CameraTouchZone 760 0\nwait 0.5s\n"
                 "release CameraTouchZone\n");
            book.Take(*session, h, std::string("front_") + f.name);
        }
        if (!f.cab) continue;
        play("press CameraSwitchButton\nwait 1s\n");
        const Image& cab = book.Take(*session, h, std::string("cab_") + f.name);
        EXPECT_GT(CentreSpread(cab), 6.0) << f.name << ": the cab shows no track ahead";
    }
    drive(0, 1);
    book.Take(*session, h, "season_autumn");
    drive(0, 2);
    book.Take(*session, h, "season_winter");
    drive(4, 0);
    play("press TimeOfDay\npress TimeOfDay\npress TimeOfDay\nuntil lamps on within 5s\npress HeadLights\n"
         "press HeadLights\nwait 1s\n");
    book.Take(*session, h, "night_lamps");
    load(content::kSubwayScene, 0);
    play("wait 1s\npress Camera\nwait 1s\n");  // from the walker on the platform to the cab
    const Image& subway = book.Take(*session, h, "cab_subway");
    EXPECT_GT(CentreSpread(subway), 6.0) << "the subway cab shows no track ahead";
    // Underground: the tunnel from the cab in the train's own lamps, then the first station's hall
    // as the train runs in.
    play("press Lights\nhold Engine\nuntil subway-speed >= 40 within 60s\nrelease Engine\n"
         "until light tunnel within 120s\nwait 2s\n");
    const Image& tunnel = book.Take(*session, h, "cab_subway_tunnel");
    EXPECT_GT(CentreSpread(tunnel), 6.0) << "the tunnel ahead is one flat colour";
    play("until light station within 120s\nwait 1s\n");
    book.Take(*session, h, "cab_subway_station");
    book.ExpectAllDiffer();
}

// Every screen and window a player meets, drawn in a window at the size the interface is laid
// out for and kept as build/tests/screenshots/<screen>.png: icons, centred captions, windows over
// a dimmed screen. One test a screen, so that each stays short on a busy machine.
class WindowTour : public ::testing::TestWithParam<size_t> {};

TEST_P(WindowTour, KeepsAScreenshotOfTheScreen) {
    const test::TourScreen& screen = test::ShippedScreens().at(GetParam());
    const std::filesystem::path dir = std::filesystem::absolute("screenshots");
    std::filesystem::create_directories(dir);
    test::ScreenVisit visit(screen, 1280, 720);
    std::string why;
    auto session = OpenWindow(visit.h.rt(), &why);
    ASSERT_TRUE(session) << "no window for the screenshots: " << why;
    // No frame more: a screen caught on its way out (the loading screen) must still be there.
    visit.Show();
    const std::string file = (dir / (std::string(screen.name) + ".png")).string();
    ASSERT_TRUE(session->SaveScreenshot(file, &why)) << why;
    EXPECT_GT(Spread(Load(file)), 8.0) << screen.name << " looks blank";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowTour, ::testing::Range<size_t>(0, test::ShippedScreens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(test::ShippedScreens().at(info.param).name);
                         });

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
    ASSERT_TRUE(player.Parse("until not active EnterFade within 5s\nscreenshot " + file + "\n", &why)) << why;
    ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());
    Image img = Load(file);
    EXPECT_EQ(img.w, 1280);
    EXPECT_EQ(img.h, 720);
    EXPECT_GT(Spread(img), 8.0);
}

}  // namespace
