// The train buttons' pictures, drawn offscreen in a window session: each one shows its train
// on the backdrop, trains of different looks differ, and a scene built again draws none anew.
// The pictures are kept in the build folder (tests/screenshots/pictures/) to be looked at.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentBoot.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopSession.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/Pixels.h"
#include "support/Harness.h"
#include "support/LibraryKeeper.h"

namespace {

[[maybe_unused]] const bool kLibrariesKept = test::KeepSharedLibrariesLoaded();

engine::GameObject* Named(engine::Runtime& rt, const std::string& name) {
    for (const auto& go : rt.objects())
        if (go->name() == name && !go->IsDestroyPending()) return go.get();
    return nullptr;
}

// The texture drawn on the button of that name, or null when it shows no picture.
const engine::Texture* PictureOn(engine::Runtime& rt, const std::string& button) {
    engine::GameObject* b = Named(rt, button);
    engine::Transform* child = b ? b->transform()->Find("Picture") : nullptr;
    auto* image = child ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
    const engine::SpriteLook* look = image ? engine::SpriteLibrary::Of(rt).Find(image->sprite) : nullptr;
    return look && look->kind == engine::SpriteLook::Kind::Picture ? look->texture : nullptr;
}

// Share of pixels that are not the backdrop, and whether any of them is in the top row (the
// framed car would be cut off there: the cars behind it trail off to a side, never upwards).
struct Coverage {
    double share = 0;
    bool topTouched = false;
};
Coverage CoverageOf(const engine::Texture& t) {
    const engine::Color bg = engine::PictureShot{}.backdrop;
    const auto& px = t.pixels();
    Coverage c;
    size_t covered = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * t.width() + x) * 4];
            const int d = std::abs(p[0] - static_cast<int>(bg.r * 255 + 0.5f)) +
                          std::abs(p[1] - static_cast<int>(bg.g * 255 + 0.5f)) +
                          std::abs(p[2] - static_cast<int>(bg.b * 255 + 0.5f));
            if (d <= 6) continue;
            ++covered;
            if (y == t.height() - 1) c.topTouched = true;  // rows run bottom first
        }
    c.share = static_cast<double>(covered) / (static_cast<double>(t.width()) * t.height());
    return c;
}

double MeanDifference(const engine::Texture& a, const engine::Texture& b) {
    return test::MeanDifference(a.pixels(), b.pixels());
}

void Keep(const engine::Texture& t, const std::string& name) {
    const auto dir = std::filesystem::absolute("screenshots") / "pictures";
    std::filesystem::create_directories(dir);
    stbi_flip_vertically_on_write(1);
    stbi_write_png((dir / (name + ".png")).string().c_str(), t.width(), t.height(), 4, t.pixels().data(),
                   t.width() * 4);
    stbi_flip_vertically_on_write(0);
}

TEST(TrainPictures, TheTrainMenuShowsEachTrainFramedAndTrainsOfOtherLooksDiffer) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    std::string why;
    auto session = engine::DesktopSession::Open(h.rt(), o, &why);
    ASSERT_TRUE(session) << "no window for the pictures: " << why;
    engine::Runtime::Scope scope(h.rt());
    h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
    h.Step();

    std::vector<const engine::Texture*> pictures;
    for (int i = 0; Named(h.rt(), "Train " + std::to_string(i)); ++i) {
        const std::string button = "Train " + std::to_string(i);
        const engine::Texture* t = PictureOn(h.rt(), button);
        ASSERT_TRUE(t) << button << " has no picture";
        ASSERT_EQ(t->pixels().size(), static_cast<size_t>(t->width()) * t->height() * 4) << button;
        Keep(*t, "train_" + std::to_string(i));
        const Coverage c = CoverageOf(*t);
        // A streamlined nose tapers, so it fills less of the box the shot frames than a flat cab.
        EXPECT_GT(c.share, 0.2) << button << ": the train is tiny or missing";
        EXPECT_LT(c.share, 0.9) << button << ": the picture is all train";
        EXPECT_FALSE(c.topTouched) << button << ": the train is cut off at the top";
        pictures.push_back(t);
    }
    ASSERT_GE(pictures.size(), 4u);
    // The suburban unit, the shunter, the electric freight and the diesel freight: four looks.
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b)
            EXPECT_GT(MeanDifference(*pictures[a], *pictures[b]), 3.0) << "trains " << a << " and " << b << " look alike";
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST(TrainPictures, AreDrawnOncePerProcessAndCopiedIntoLaterRuntimes) {
    int drawn = 0;
    auto countDraws = [&drawn](engine::Runtime& rt) {
        auto& source = rt.Get<engine::PictureSource>();
        source.render = [&drawn, inner = source.render](const std::vector<engine::PicturePart>& parts,
                                                        const engine::PictureView& view,
                                                        const engine::PictureShot& shot, std::vector<uint8_t>& rgba,
                                                        std::string* error) {
            ++drawn;
            return inner(parts, view, shot, rgba, error);
        };
    };
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        test::Harness h;
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        std::string why;
        auto session = engine::DesktopSession::Open(h.rt(), {}, &why);
        ASSERT_TRUE(session) << why;
        engine::Runtime::Scope scope(h.rt());
        countDraws(h.rt());
        for (int load = 0; load < 2; ++load) {
            h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
            h.Step();
        }
        const engine::Texture* t = PictureOn(h.rt(), "Train 0");
        ASSERT_TRUE(t);
        if (run == 0) first = t->pixels();
        else EXPECT_EQ(t->pixels(), first);
    }
    // Whatever an earlier test of this process drew is not drawn again; nothing is drawn twice.
    EXPECT_LE(drawn, 40);
    const int afterTwoRuns = drawn;
    {
        test::Harness h;
        ASSERT_TRUE(content::Boot(h.rt()));
        std::string why;
        auto session = engine::DesktopSession::Open(h.rt(), {}, &why);
        ASSERT_TRUE(session) << why;
        engine::Runtime::Scope scope(h.rt());
        countDraws(h.rt());
        h.rt().sceneManager().LoadScene(content::kFreeDriveScene);
        h.Step();
        EXPECT_TRUE(PictureOn(h.rt(), "Train 0"));
    }
    EXPECT_EQ(drawn, afterTwoRuns);
}

}  // namespace
