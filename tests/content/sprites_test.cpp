// Every picture a scene names is drawn as something: an icon of the icon font or one of the
// plain kinds of the sprite table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "content/ContentBoot.h"
#include "content/scenes/account/AccountScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "content/scenes/subway/SubwayScene.h"
#include "content/ui/SpriteLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/interface/UIPhotoMode/PhotoModeManager.h"
#include "support/Harness.h"

namespace {

// The sprite names a scene's images (shown or not) and photo-mode buttons use.
std::set<std::string> SpritesOf(const char* scene) {
    test::Harness h;
    EXPECT_TRUE(content::Boot(h.rt())) << h.LogText();
    {
        engine::Runtime::Scope scope(h.rt());
        h.rt().sceneManager().LoadScene(scene);
    }
    h.StepFrames(2);
    engine::Runtime::Scope scope(h.rt());
    std::set<std::string> names;
    for (auto* image : engine::FindObjectsOfType<engine::Image>(true))
        if (!image->sprite.empty()) names.insert(image->sprite);
    for (auto* photo : engine::FindObjectsOfType<UIPhotoMode::PhotoModeManager>(true))
        names.insert({photo->normalStateSprite, photo->photoModeActiveSprite});
    return names;
}

TEST(Sprites, EverySpriteOfEveryScenePicturesSomething) {
    std::string why;
    const auto codepoints = content::ui::LoadIconCodepoints(content::ui::kIconCodepointsFile, &why);
    ASSERT_FALSE(codepoints.empty()) << why << " (scripts/install-deps installs the icon font)";
    for (const auto& e : content::ui::SpriteTable())
        if (e.kind == engine::SpriteLook::Kind::Icon) {
            EXPECT_TRUE(codepoints.count(e.icon)) << e.sprite << ": no icon " << e.icon;
        }

    for (const char* scene : {content::kMenuScene, content::kFreeDriveScene, content::kSubwayScene, content::kShopScene,
                              content::kAccountScene, content::kMultiPlayerScene}) {
        const std::set<std::string> used = SpritesOf(scene);
        EXPECT_FALSE(used.empty()) << scene;
        for (const std::string& sprite : used) {
            bool listed = false;
            for (const auto& e : content::ui::SpriteTable()) listed = listed || e.sprite == sprite;
            EXPECT_TRUE(listed) << scene << " uses the sprite \"" << sprite << "\", which the sprite table lacks";
        }
    }
}

TEST(Sprites, TheIconListIsReadLineByLineAndAMissingFileIsReported) {
    test::Harness h;
    const std::string path = (h.dataDir() / "_variables.scss").string();
    std::ofstream(path) << "$material-icons-codepoints: map-merge((\n\t\"save\": e161,\n\t\"10k\": e951,\n"
                           "\tnot an entry\n\t\"lock\": e897\n), $material-icons-codepoints);\n";
    std::string why;
    const auto found = content::ui::LoadIconCodepoints(path, &why);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at("save"), 0xe161u);
    EXPECT_EQ(found.at("10k"), 0xe951u);
    EXPECT_EQ(found.at("lock"), 0xe897u);
    EXPECT_TRUE(content::ui::LoadIconCodepoints(path + ".missing", &why).empty());
    EXPECT_NE(why.find("cannot read"), std::string::npos);
}

}  // namespace
