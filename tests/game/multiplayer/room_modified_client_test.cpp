// What a player whose client ignores the rules can still do to the others in the room scene,
// and how a player leaves it on purpose.
#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "content/scenes/mp_scene/RoomChat.h"
#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "support/UiDriver.h"

using namespace engine;
using test::RoomSceneTest;

namespace {

// Sends room messages straight through the network views, past the checks of the sending client,
// and looks at what the receiving clients accept. Say, SyncView and AvatarView supply the raw
// message, the channel and the target's view number; each test then settles and compares the
// clients. The last test covers the opposite, an ordinary leave through the button.
class ModifiedClientTest : public RoomSceneTest {
protected:
    NetworkView& SyncView(size_t i) { return *sync(i).networkView(); }
    MultiPlayerChatManager& chat(size_t i) { return find<MultiPlayerChatManager>(i); }
    int AvatarView(size_t i) { return avatar(i)->GetComponent<NetworkView>()->viewID; }
    // A chat line sent straight through the chat's view, as a client that skips its own checks.
    void Say(size_t i, const std::string& line) {
        // Nickname and admin flag are filled in as a normal client would, so the receivers can
        // drop the line only because of the mute.
        On(i, [&] {
            chat(i).networkView()->RPC("RPC_AddNewMessage", RoomMessageTarget::All, client(i).NickName, line,
                                       client(i).isMasterClient());
        });
    }
    bool Shows(size_t i, const std::string& text) {
        for (const auto& m : chat(i).messages())
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ModifiedClientTest, AMutedPlayerIsLockedOutOfTheChatAndEveryClientDropsItsLines) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    // A mute names its target by the view number of the avatar, not by nickname.
    SyncView(a).RPC("MutePlayer", RoomMessageTarget::All, AvatarView(b));
    Settle();
    EXPECT_TRUE(chat(b).inputLocked());
    EXPECT_FALSE(chat(b).chatInput->interactable);
    EXPECT_TRUE(chat(b).mutedNotice->gameObject()->activeSelf());
    EXPECT_FALSE(chat(c).inputLocked());

    Say(b, "still talking");  // its own client ignores the mute
    Say(c, "hello");
    Settle();
    // B's own view is left out: what counts is what the others see. The line from C proves that
    // the chat still works for the rest.
    for (size_t i : {a, c}) {
        EXPECT_FALSE(Shows(i, "still talking")) << i;
        EXPECT_TRUE(Shows(i, "hello")) << i;
    }

    // A mute only an admin sends counts; one from a player mutes nobody.
    SyncView(b).RPC("MutePlayer", RoomMessageTarget::All, AvatarView(c));
    Settle();
    EXPECT_FALSE(chat(c).inputLocked());
}

TEST_F(ModifiedClientTest, AKickOrMuteOfViewZeroNamesNobody) {
    size_t a = Enter("A"), b = Enter("B");
    // B has no avatar of its own, as before its avatar has started.
    On(b, [&] { sync(b).minePlayerManager = {}; });
    // Zero names no view. A client without an avatar must not take the number for its own and act
    // on it.
    SyncView(a).RPC("BanPlayer", RoomMessageTarget::All, 0, std::string("nobody"));
    SyncView(a).RPC("MutePlayer", RoomMessageTarget::All, 0);
    Settle();
    EXPECT_EQ(events(b).banned, 0);
    EXPECT_EQ(events(b).muted, 0);
}

TEST_F(ModifiedClientTest, EachPlayerHasOneAvatarHoweverManyItsClientCreates) {
    size_t a = Enter("A"), b = Enter("B");
    On(b, [&] {
        // These three come on top of the avatar B already has.
        for (int i = 0; i < 3; ++i) client(b).Instantiate(content::kRoomAvatarTemplate, Vector3(), Quaternion::identity());
    });
    Settle();
    // C enters only after the extra avatars were created, so the test covers both a client that
    // saw them made and one that receives the room's state on entry.
    size_t c = Enter("C");
    for (size_t i : {a, c}) {
        Runtime::Scope s(world.at(i).rt());
        int ofB = 0;
        for (auto* av : FindObjectsOfType<test::FakeAvatar>())
            ofB += av->GetComponent<NetworkView>()->ownerActorNumber() == client(b).localActorNumber();
        EXPECT_EQ(ofB, 1) << i;
    }
}

TEST_F(ModifiedClientTest, AControlNoticeNamesTheOtherPlayerWithinANicknamesLength) {
    size_t a = Enter("A"), b = Enter("B");
    On(a, [&] {
        auto* view = chat(a).networkView();
        // The first notice carries a name of 15000 letters, the second an ordinary one, which must
        // still get through.
        view->RPC("RPC_SystemMessagePlayerControl", RoomMessageTarget::All, std::string("A"),
                  std::string("mutes player"), std::string(15000, 'w'));
        view->RPC("RPC_SystemMessagePlayerControl", RoomMessageTarget::All, std::string("A"),
                  std::string("mutes player"), std::string("B"));
    });
    Settle();
    for (size_t i : {a, b}) {
        // Eight letters are enough to find the long name even if a shortened copy of it were
        // shown.
        EXPECT_FALSE(Shows(i, "wwwwwwww")) << i;
        EXPECT_TRUE(Shows(i, "B")) << i;
    }
}

TEST_F(ModifiedClientTest, TheLeaveControlReturnsToTheMenuAndTheAdminRoleMovesOn) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    GameObject* leave = nullptr;
    On(a, [&] { leave = GameObject::Find(content::kLeaveRoomButton); });
    ASSERT_NE(leave, nullptr);
    {
        Runtime::Scope s(world.at(a).rt());
        test::UiDriver ui(world.at(a));
        // Unlike invoking the click event, the tap goes through the UI driver, so the control has
        // to be reachable for a player.
        EXPECT_TRUE(ui.Tap(leave));
    }
    Settle();
    EXPECT_FALSE(client(a).IsConnected());
    {
        Runtime::Scope s(world.at(a).rt());
        EXPECT_EQ(KeyValueStore::Current().GetString("NetworkErrorLog", ""), "LeftByClient");
        EXPECT_EQ(world.at(a).rt().sceneManager().GetActiveScene().name, "Menu");
        // A deliberate leave stores its reason but must not be logged as a lost connection.
        EXPECT_FALSE(world.at(a).LogContains(LogLevel::Warning, "Connection lost"));
    }
    // The role goes to B, who entered before C, and C must not claim it as well.
    EXPECT_TRUE(client(b).isMasterClient());
    EXPECT_TRUE(sync(b).minePlayerAdmin);
    EXPECT_FALSE(sync(c).minePlayerAdmin);
    EXPECT_EQ(client(c).players().size(), 2u);
}

}  // namespace
