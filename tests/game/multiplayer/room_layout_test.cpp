// The room's screens as a player reads them: the driving panel with the chat, and the admin's
// players panel, at the window sizes the game is played at.
#include <gtest/gtest.h>

#include <string>

#include "RoomAvatarFixture.h"
#include "content/scenes/mp_scene/RoomAdminPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "support/LayoutCheck.h"

namespace {

// Checks the layout of the room screen at three window sizes, first with the admin's panel closed
// and then open. One room serves all sizes, so the screens must also survive being resized in use.
// Each change is followed by a settle before the layout is measured. This helper turns the
// reported problems into indented lines for the failure text.
std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "  " + l + "\n";
    return s;
}

class RoomLayoutTest : public test::RoomAvatarTest {};

TEST_F(RoomLayoutTest, TheRoomAndItsAdminPanelAreReadableAndPressable) {
    // The first to enter is the admin, and only this client's screens are measured.
    const size_t admin = EnterWithTrain("A");
    EnterWithTrain("B");
    Settle();
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {1920, 1080}}) {
        engine::Runtime& rt = world.at(admin).rt();
        {
            engine::Runtime::Scope s(rt);
            engine::Screen::SetResolution(w, h);
        }
        Settle();
        auto problems = test::CheckLayout(rt);
        EXPECT_TRUE(problems.empty()) << "room at " << w << "x" << h << ":\n" << Lines(problems);
        {
            engine::Runtime::Scope s(rt);
            engine::GameObject::Find(content::room_admin::OpenButton)->GetComponent<engine::Button>()->onClick.Invoke();
        }
        Settle();
        {
            engine::Runtime::Scope s(rt);
            // Makes sure that both are really there, since a missing panel could not show a layout
            // problem.
            ASSERT_NE(engine::GameObject::Find(content::room_admin::Panel), nullptr);
            ASSERT_NE(engine::GameObject::Find("Chat"), nullptr);
        }
        problems = test::CheckLayout(rt);
        EXPECT_TRUE(problems.empty()) << "admin panel at " << w << "x" << h << ":\n" << Lines(problems);
        {
            engine::Runtime::Scope s(rt);
            // Closing the panel lets the next size start with the bare room again.
            engine::GameObject::Find("AdminPanelClose")->GetComponent<engine::Button>()->onClick.Invoke();
        }
        Settle();
    }
}

}  // namespace
