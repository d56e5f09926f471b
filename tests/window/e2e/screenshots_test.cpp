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
#include "engine/platform/DesktopSession.h"
#include "support/LibraryKeeper.h"
#include "support/Harness.h"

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

TEST(WindowDrive, ScreenshotsOfMenuDrivingCabAndStationAreDrawnAndDistinct) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    engine::WindowOptions o;
    o.width = 480;
    o.height = 270;
    std::string why;
    auto session = engine::DesktopSession::Open(h.rt(), o, &why);
    ASSERT_TRUE(session) << "no window for the screenshots: " << why;

    const std::filesystem::path dir = std::filesystem::absolute("screenshots");
    std::filesystem::create_directories(dir);
    const std::vector<std::string> names = {"menu", "outside", "cab", "station"};
    auto shot = [&](const std::string& n) { return "screenshot " + (dir / (n + ".png")).string() + "\n"; };
    const std::string script = "wait 5\n" + shot("menu") +
                               "press Train 0\npress Start\nwait 2\nhold Throttle\n"
                               "until speed >= 60 within 120s\n" + shot("outside") +
                               "press CameraSwitchButton\nwait 3\n" + shot("cab") +
                               "press CameraSwitchButton\nrelease Throttle\n"
                               "until station within 600s\nuntil brake-point within 600s\n"
                               "hold Brake\nuntil stopped within 300s\nrelease Brake\n"
                               "press Doors\nwait 1s\n" + shot("station");
    std::vector<std::string> out;
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [&](const std::string& l) { out.push_back(l); });
    ASSERT_TRUE(player.Parse(script, &why)) << why;
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    }
    h.Step();
    ASSERT_TRUE(player.Run()) << (out.empty() ? "" : out.back());

    std::vector<Image> images;
    for (const auto& n : names) {
        images.push_back(Load((dir / (n + ".png")).string()));
        ASSERT_EQ(images.back().w, 480) << n;
        EXPECT_GT(Spread(images.back()), 8.0) << n << " looks blank";
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(MeanDifference(images[i], images[j]), 2.0) << names[i] << " and " << names[j] << " look alike";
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
