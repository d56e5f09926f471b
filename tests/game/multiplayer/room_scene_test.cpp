// "MPscene" as the game builds it, seen by the admin and by a player.
#include <gtest/gtest.h>

#include <string>

#include "RoomSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

class RoomSceneContentTest : public test::RoomSceneTest {
protected:
    RoomSceneContentTest() { fakeAvatar = false; }

    // Every active button and text field of client i that a press at its centre does not reach,
    // or whose centre lies off the screen.
    std::vector<std::string> CoveredWidgets(size_t i, int& checked) {
        Runtime::Scope scope(world.at(i).rt());
        test::UiDriver ui(world.at(i));
        std::vector<GameObject*> widgets;
        for (Button* b : FindObjectsOfType<Button>())
            if (b->interactable()) widgets.push_back(b->gameObject());
        for (InputField* f : FindObjectsOfType<InputField>()) widgets.push_back(f->gameObject());
        std::vector<std::string> covered;
        for (GameObject* w : widgets) {
            auto* canvas = w->GetComponentInParent<Canvas>();
            if (canvas && canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
            const Vector2 at = ui.ScreenPointOf(w);
            ++checked;
            if (at.x < 0 || at.y < 0 || at.x > Screen::width() || at.y > Screen::height()) {
                covered.push_back(w->name() + " off the screen");
                continue;
            }
            GameObject* top = nullptr;
            if (!ui.Reaches(w, &top)) covered.push_back(w->name() + " under " + (top ? top->name() : std::string("nothing")));
        }
        return covered;
    }
};

TEST_F(RoomSceneContentTest, StartsWithoutErrorLinesAndEveryControlTakesAPressAtItsCentre) {
    const size_t admin = Enter("A"), player = Enter("B");
    Settle();
    for (size_t i : {admin, player}) {
        EXPECT_EQ(world.at(i).ErrorCount(), 0u) << world.at(i).LogText();
        int checked = 0;
        EXPECT_EQ(CoveredWidgets(i, checked), std::vector<std::string>{}) << "client " << i;
        // The admin's throttle, brake, train and players buttons, the chat, the walker's buttons.
        EXPECT_GT(checked, i == admin ? 10 : 4);
    }
    for (size_t i : {admin, player}) {
        Runtime::Scope scope(world.at(i).rt());
        EXPECT_EQ(GameObject::Find("AdminPlayersButton") != nullptr, i == admin) << "client " << i;
    }
}

// The admin marker over a name tag is drawn again soon after something switches its renderer off.
TEST_F(RoomSceneContentTest, TheAdminMarkerOverANameTagIsKeptDrawn) {
    const size_t admin = Enter("A"), player = Enter("B");
    Settle();
    (void)admin;
    Renderer* marker = nullptr;
    {
        Runtime::Scope scope(world.at(player).rt());
        for (TextMesh* tag : FindObjectsOfType<TextMesh>())
            if (tag->text == "A") marker = tag->GetComponentInChildren<Renderer>(true);
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->gameObject()->activeSelf()) << "A is the admin";
        marker->SetEnabled(false);
    }
    world.Settle(20);
    EXPECT_TRUE(marker->enabled());
}

}  // namespace
