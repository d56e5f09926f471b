// The admin's players panel with real avatars in a room of several clients.
#include <gtest/gtest.h>

#include "RoomAvatarFixture.h"
#include "content/scenes/mp_scene/RoomAdminPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/BanManagerPlayerUnitUI.h"
#include "game/multiplayer/MultiPlayerBanManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"

using namespace engine;
namespace names = content::room_admin;
using test::RoomAvatarTest;

namespace {

// Runs the players panel on the admin's client against avatars that other clients brought into the
// same room. Fill enters the players, lets the world settle and opens the panel; a test then
// presses a row's button, settles again and compares what the admin, the target and the bystanders
// see. Settling between an action and its check matters because kicks, mutes and transfers travel
// over the room link. The rows are a fixed set reused from page to page, so they are looked up by
// the nickname they show.
class AdminPanelTest : public RoomAvatarTest {
protected:
    // n clients in the room, the first the admin, with its panel open.
    void Fill(int n) {
        // The first to enter becomes the admin. Client index and nickname number agree, so
        // client(2) is always "P2".
        for (int k = 0; k < n; ++k) EnterWithTrain("P" + std::to_string(k));
        // The avatars must have reached the admin's client before the panel opens, since its list
        // is built from them.
        Settle();
        Open(0);
    }
    void Open(size_t i) { Click(i, names::OpenButton); }
    void Click(size_t i, const std::string& name) {
        Runtime::Scope s(world.at(i).rt());
        GameObject::Find(name)->GetComponent<Button>()->onClick.Invoke();
    }
    // The lookup must also find a closed panel, because Active and the last steps of some tests
    // ask for it after it has closed.
    MultiPlayerBanManager& Panel(size_t i) {
        Runtime::Scope s(world.at(i).rt());
        return *world.at(i).rt().FindObjectOfType<MultiPlayerBanManager>(true);
    }
    std::string Indicator(size_t i) { return Panel(i).currentPageIndicator->text(); }
    bool Interactable(size_t i, const char* name) {
        Runtime::Scope s(world.at(i).rt());
        return GameObject::Find(name)->GetComponent<Button>()->interactable();
    }
    // The nicknames the shown rows carry.
    std::vector<std::string> Shown(size_t i) {
        std::vector<std::string> out;
        for (auto& row : Panel(i).playerUnits)
            if (row->gameObject()->activeSelf()) out.push_back(row->playerTitle->text());
        return out;
    }
    // The row belongs to the panel and is rewritten when the list changes, so fetch it again after
    // a page turn or a departure instead of keeping the pointer. Null means that nobody with this
    // nickname is on the shown page.
    BanManagerPlayerUnitUI* RowOf(size_t i, const std::string& nick) {
        for (auto& row : Panel(i).playerUnits)
            if (row->gameObject()->activeSelf() && row->playerTitle->text() == nick) return row.get();
        return nullptr;
    }
    // Client i's chat shows the notice "ADMIN KEY NICK".
    bool Posted(size_t i, const std::string& admin, const std::string& key, const std::string& nick) {
        // The match is on part of a line, so text around the notice does not matter.
        for (const std::string& line : ChatLines(i))
            if (line.find(admin + " " + key + " " + nick) != std::string::npos) return true;
        return false;
    }
    bool Active(size_t i, const char* name) {
        Runtime::Scope s(world.at(i).rt());
        auto* go = world.at(i).rt().FindObjectOfType<MultiPlayerBanManager>(true)->gameObject();
        // Only the panel's name is compared. Every other name is answered with the state of the
        // confirmation window.
        if (std::string(name) == names::Panel) return go->activeSelf();
        return Panel(i).areYouSureWindow->activeSelf();
    }
};

struct PageCase {
    int players;
    std::string indicator;
    bool next;
    // Read only when there is a second page.
    size_t lastPageRows;
};

class AdminPanelPagesTest : public AdminPanelTest, public ::testing::WithParamInterface<PageCase> {};

// A page holds four rows: four players give "1/1", five give "1/2" with a single row on the last
// page.
TEST_P(AdminPanelPagesTest, PagesFollowTheNumberOfAvatars) {
    const PageCase& c = GetParam();
    Fill(c.players);
    EXPECT_EQ(Indicator(0), c.indicator);
    EXPECT_EQ(Shown(0).size(), 4u);
    EXPECT_EQ(Interactable(0, names::NextPage), c.next);
    EXPECT_FALSE(Interactable(0, names::PreviousPage));
    // Click bypasses the disabled state, so in the one-page case this checks that the handler
    // itself refuses to go past the end.
    Click(0, names::NextPage);
    if (c.next) {
        EXPECT_EQ(Indicator(0), "2/2");
        EXPECT_EQ(Shown(0).size(), c.lastPageRows);
        EXPECT_TRUE(Interactable(0, names::PreviousPage));
        EXPECT_FALSE(Interactable(0, names::NextPage));
    } else {
        EXPECT_EQ(Indicator(0), "1/1");  // no page beyond the last
    }
}

// The two cases sit on either side of the page limit, where a rounding mistake in the page count
// would show.
INSTANTIATE_TEST_SUITE_P(Rooms, AdminPanelPagesTest,
                         ::testing::Values(PageCase{4, "1/1", false, 4}, PageCase{5, "1/2", true, 1}));

// The leaver, P4, is the only row on page 2. Its page vanishes while the admin is looking at it,
// so the panel has to step back to page 1 and not show an empty "2/2".
TEST_F(AdminPanelTest, APlayerLeavingFromTheLastPageBringsThePanelBackToOnePage) {
    Fill(5);
    Click(0, names::NextPage);
    ASSERT_EQ(Indicator(0), "2/2");
    client(4).LeaveRoom();
    Settle();
    EXPECT_EQ(Indicator(0), "1/1");
    EXPECT_EQ(Shown(0).size(), 4u);
}

TEST_F(AdminPanelTest, TheAdminsOwnRowOffersNoAction) {
    Fill(2);
    for (const char* nick : {"P0", "P1"}) {
        BanManagerPlayerUnitUI* row = RowOf(0, nick);
        ASSERT_NE(row, nullptr) << nick;
        // Both rows are checked, so the test also fails if the buttons were disabled for everyone.
        const bool other = std::string(nick) != "P0";
        EXPECT_EQ(row->banButton->interactable(), other);
        EXPECT_EQ(row->muteButton->interactable(), other);
        EXPECT_EQ(row->transferAdminButton->interactable(), other);
    }
}

TEST_F(AdminPanelTest, KickSendsTheMessageRemovesThePlayerAndPostsTheNotice) {
    Fill(3);
    int kicked = 0;
    {
        Runtime::Scope s(world.at(2).rt());
        // The listener goes on the target's own client, since that is where the event of being
        // kicked is raised.
        sync(2).onPlanerBan.AddListener([&kicked] { kicked++; });
    }
    RowOf(0, "P2")->banButton->onClick.Invoke();
    Settle();
    // Exactly one: a message handled twice would fail here as well.
    EXPECT_EQ(kicked, 1);
    EXPECT_FALSE(client(2).InRoom());  // the server removed it as well
    EXPECT_TRUE(client(1).InRoom());
    for (size_t i : {0, 1}) EXPECT_TRUE(Posted(i, "P0", "kicks out player", "P2")) << i;
    EXPECT_EQ(Shown(0).size(), 2u);

    int muted = 0;
    {
        // The mute follows the same path, but its target stays in the room.
        Runtime::Scope s(world.at(1).rt());
        sync(1).onPlayerMute.AddListener([&muted] { muted++; });
    }
    RowOf(0, "P1")->muteButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(muted, 1);
    EXPECT_TRUE(client(1).InRoom());
    for (size_t i : {0, 1}) EXPECT_TRUE(Posted(i, "P0", "mutes player", "P1")) << i;
}

TEST_F(AdminPanelTest, TransferAsksFirstAndTheFormerAdminsPanelClosesWhenTheRoleMoves) {
    Fill(2);
    RowOf(0, "P1")->transferAdminButton->onClick.Invoke();
    EXPECT_TRUE(Active(0, names::ConfirmWindow));
    EXPECT_EQ(Panel(0).areYouSureText->text(), "Are you sure you want to transfer admin rights to player P1?");
    EXPECT_EQ(client(0).masterActorNumber(), client(0).localActorNumber());  // nothing yet

    Click(0, names::Confirm);
    Settle();
    // The new role is read on the former admin's client, so the change must have come back to it
    // through the server.
    EXPECT_EQ(client(0).masterActorNumber(), client(1).localActorNumber());
    EXPECT_TRUE(Posted(1, "P0", "transfers admin rights to player", "P1"));
    EXPECT_FALSE(Active(0, names::ConfirmWindow));
    EXPECT_FALSE(Active(0, names::Panel));

    // From now on this client's actions do nothing, even with the panel opened by other means.
    const std::vector<std::string> before = ChatLines(1);
    // The cached ID is still that of P1 from the transfer. The method is called directly, so it
    // must check the role itself, and the unchanged chat shows that not even a notice went out.
    Panel(0).BanPlayer(Panel(0).cachedPlayerID(), "P1");
    Settle();
    EXPECT_TRUE(client(1).InRoom());
    EXPECT_EQ(ChatLines(1), before);
}

// The panel may be closed while its confirmation stays open; the window must still go with the
// role, however the role moves.
TEST_F(AdminPanelTest, TheConfirmationClosesWithTheRoleAlsoWhenThePanelIsClosed) {
    Fill(2);
    RowOf(0, "P1")->transferAdminButton->onClick.Invoke();
    Click(0, "AdminPanelClose");
    ASSERT_FALSE(Active(0, names::Panel));
    ASSERT_TRUE(Active(0, names::ConfirmWindow));
    // Moves the role through the room client, without the panel's own confirm step, so only the
    // change of role can close the window.
    ASSERT_TRUE(client(0).SetMasterClient(*client(0).FindPlayer(client(1).localActorNumber())));
    Settle();
    ASSERT_EQ(client(0).masterActorNumber(), client(1).localActorNumber());
    EXPECT_FALSE(Active(0, names::ConfirmWindow));
}

TEST_F(AdminPanelTest, APlayerGoneBeforeTheConfirmationIsReportedAndTheListRebuilt) {
    Fill(3);
    RowOf(0, "P2")->transferAdminButton->onClick.Invoke();
    // The target leaves while the question is still open, so the ID kept for the confirmation no
    // longer leads to a player.
    client(2).LeaveRoom();
    Settle();
    // The checks follow without another settle, so the warning, the closed window and the new list
    // must all come from this press.
    Click(0, names::Confirm);
    EXPECT_TRUE(world.at(0).LogContains(LogLevel::Warning, "Игрок не найден. Возможно, он уже покинул комнату."));
    EXPECT_FALSE(Active(0, names::ConfirmWindow));
    EXPECT_EQ(client(0).masterActorNumber(), client(0).localActorNumber());
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"P0", "P1"}));
}

TEST_F(AdminPanelTest, AnAvatarDestroyedThisFrameIsLeftOutOnceAndNothingLoops) {
    Fill(3);
    {
        Runtime::Scope s(world.at(0).rt());
        // Still found by a lookup until the frame ends.
        Destroy(AvatarOf(2, 0)->gameObject());
        // Runs in the same frame as the destruction. The page must skip the dying avatar and
        // finish, instead of rebuilding itself over and over because the lookup still returns it.
        Panel(0).ShowPageByIndex(0);
        EXPECT_EQ(Shown(0), (std::vector<std::string>{"P0", "P1"}));
        EXPECT_EQ(Indicator(0), "1/1");
    }
}

TEST_F(AdminPanelTest, APanelWithoutRowsListsNothingAndDoesNotFail) {
    Fill(2);
    Runtime::Scope s(world.at(0).rt());
    MultiPlayerBanManager& panel = Panel(0);
    // With no rows the page size is zero, and a page count found by division has to guard against
    // that.
    panel.playerUnits.clear();
    const size_t errors = world.at(0).ErrorCount();
    panel.UpdatePlayers();
    panel.ShowPageByIndex(0);
    EXPECT_EQ(world.at(0).ErrorCount(), errors);
    // One page, not zero, so an indicator such as "1/1" still makes sense.
    EXPECT_EQ(panel.pagesAmount(), 1);
}

}  // namespace
