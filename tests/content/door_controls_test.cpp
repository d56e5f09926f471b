#include <gtest/gtest.h>

#include "content/scenes/parts/DoorControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/multiplayer/RoomLinks.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

class NotAdmin : public Component, public RoomLinks::IRoomAdminState {
public:
    bool IsMinePlayerAdmin() const override { return false; }
};

// The scene's door controls in a room: hidden from a player who is not the admin, back when the
// master role comes to this client, hidden again when it leaves.
TEST(DoorControlsContent, RoomControlsFollowTheMasterRole) {
    test::Harness h;
    Runtime::Scope scope(h.rt());
    content::DoorControls doors{};
    h.LoadScene("MPscene", [&] {
        GameObject::Create("GlobalSync")->AddComponent<NotAdmin>();
        Canvas* canvas = test::UiDriver::MakeCanvas();
        doors = content::BuildDoorControls(canvas->transform());
    });
    h.Step();
    Button* buttons[] = {doors.switchButton, doors.settingsButton};
    for (Button* b : buttons) EXPECT_FALSE(b->gameObject()->activeSelf()) << b->name();

    const RoomPlayer me{1, "me", true}, other{2, "other", false};
    const struct {
        const RoomPlayer* master;
        bool shown;
    } switches[] = {{&me, true}, {&other, false}, {&me, true}};
    for (const auto& s : switches) {
        NetworkCallbacksComponent::DispatchMasterClientSwitched(*s.master);
        for (Button* b : buttons)
            EXPECT_EQ(b->gameObject()->activeSelf(), s.shown) << b->name() << " " << s.master->nickName;
    }
}

}  // namespace
