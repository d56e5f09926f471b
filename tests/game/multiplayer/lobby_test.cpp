// The lobby: its start-button states, the room-name rules and the room list, with clients of
// the in-process room server.
#include <cstdio>

#include <gtest/gtest.h>

#include "content/ContentBoot.h"
#include "content/scenes/parts/Lobby.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/net/rooms/RoomWire.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/Service.h"
#include "game/multiplayer/MultiPlayerConnectManager.h"
#include "game/multiplayer/MultiPlayerRoomUnitUI.h"
#include "game/multiplayer/ProhibitedWordFilter.h"
#include "game/multiplayer/RoomNameRules.h"
#include "support/RoomWorld.h"
#include "support/ScenarioRun.h"

using namespace engine;
namespace names = content::lobby;
using RoomNameRules::Verdict;

namespace {

// Drives the lobby through its own widgets and manager: a test adds clients to one room world,
// presses buttons by name, hands the manager the answer an account request would bring, then steps
// the world until the state it waits for appears. The two rule tests come first and need no
// client. Work on a client's objects goes on inside that client's Runtime::Scope, so the fixture
// helpers take a client index and open the scope themselves. These stems feed both the rule tests
// and the lobby that Add builds, so a name refused in one place is refused in the other.
const std::vector<std::string> kStems = {"сука", "жопа", "хуй", "porn", "fuck", "shit"};

// A table test: each name goes through CheckNewName with one shared filter, and the name is
// streamed into the failure text because every row shares the same check.
TEST(RoomNameRules, NewNamesInOrderOfTheChecks) {
    ProhibitedWordFilter filter(kStems);
    struct Case {
        const char* name;
        Verdict verdict;
    };
    // The filter sees a name after its look-alikes have turned Cyrillic, so a Latin stem can match
    // only when none of its letters is converted. That is why "shit" is caught while "porn" and
    // "fuck" pass: o, p and c have changed by then. In the other direction "cyкa" becomes the
    // Cyrillic stem and is caught. A stem counts anywhere in the name, as "моя сука" shows.
    const Case cases[] = {
        {"Demo", Verdict::Ok},
        {"   ", Verdict::Blank},
        {"", Verdict::Blank},
        {"абвгдеёжзийклмнопр", Verdict::Ok},   // 18 characters, 36 bytes
        {"abcdefghijklmnopqrs", Verdict::TooLong},  // 19
        {"<b>x</b>", Verdict::InvalidCharacters},
        {"a>b", Verdict::InvalidCharacters},
        {"моя сука", Verdict::Unacceptable},
        {"С.У_К А", Verdict::Unacceptable},     // separators and upper case
        {"cyкa", Verdict::Unacceptable},        // Latin look-alikes
        {"ж0па", Verdict::Unacceptable},        // the digit 0 for о
        {"SHIT", Verdict::Unacceptable},        // a Latin stem free of look-alike letters
        {"FUCK", Verdict::Ok},                  // its c turns Cyrillic first
        {"s_h-i.t", Verdict::Unacceptable},
        {"porn", Verdict::Ok},                  // its o and p are Cyrillic after the conversion
        {"Хорошая комната", Verdict::Ok},
    };
    for (const Case& c : cases) EXPECT_EQ(RoomNameRules::CheckNewName(c.name, filter), c.verdict) << c.name;
}

// The conversion also lowers the case and maps digits by shape: 0 gives о, 3 gives з and 6 gives
// б, while b has no Cyrillic twin here and stays Latin.
TEST(RoomNameRules, LookAlikesBecomeCyrillic) {
    EXPECT_EQ(RoomNameRules::ConvertLookAlikes("AOECPXY036b"), "аоесрхуозбb");
    // Between two letters the pattern allows any run of non-word characters or underscores. The
    // underscore is named separately because \W does not cover it; without it "s_h-i.t" would slip
    // through.
    EXPECT_EQ(ProhibitedWordFilter::PatternOf("аб"), "а[\\W_]*б");
    // A text the matcher cannot read is refused rather than let through.
    EXPECT_TRUE(ProhibitedWordFilter(kStems).Matches("\xff\xfe"));
}

class LobbyTest : public ::testing::Test {
protected:
    // The room server runs inside the test process, so the tests need no network.
    LobbyTest() : world(test::RoomTransportKind::InProcess) {}
    // The override is static and outlives the fixture. Clearing it keeps one test's forced network
    // state from leaking into the next.
    ~LobbyTest() override { HttpClient::SetReachableOverride(std::nullopt); }

    // A client in a small menu holding the lobby, with a stored log-in.
    size_t Add(const std::string& user) {
        test::Harness& h = world.Add(user);
        Runtime::Scope s(h.rt());
        EXPECT_TRUE(content::Boot(h.rt()));
        // The stored user name comes back later as the read-only name on the set-up page and as
        // the nickname in the room.
        Cloud::Service::SetUsername(user);
        Cloud::Service::SetPassword("pw");
        auto* canvas = content::ui::Canvas("MenuCanvas");
        GameObject* ban = content::ui::HiddenPanel("BanScreen", canvas->transform(), {0, 0}, {100, 100});
        // The stems are set before the first frame runs, so the lobby never works with another
        // word list in these tests.
        content::BuildLobby(canvas->transform(), ban)->_prohibitedWords = kStems;
        h.Step();
        // The client just added is the last one in the world, so its index is the size less one.
        // Tests keep this index and pass it to the helpers.
        return world.size() - 1;
    }
    // Looks the manager up afresh on each call and dereferences it at once, so it may be used only
    // while the client's scene holds a lobby.
    MultiPlayerConnectManager& M(size_t i) {
        Runtime::Scope s(world.at(i).rt());
        return *FindObjectOfType<MultiPlayerConnectManager>(true);
    }
    GameObject* Find(size_t i, const char* name) {
        Runtime::Scope s(world.at(i).rt());
        return GameObject::Find(name);
    }
    // The result of Find is used unchecked here and in Click and Type, so the name must belong to
    // an object that exists and has the right component.
    std::string Text(size_t i, const char* name) { return Find(i, name)->GetComponent<TextLabel>()->text(); }
    std::string StartCaption(size_t i) { return M(i).startMpButtonText->text(); }
    bool StartUsable(size_t i) { return M(i).startMpButton->interactable(); }
    // Raises the click event itself instead of simulating a pointer. A passing Click therefore
    // says nothing about whether a player could press the button, which is why tests check
    // interactable separately.
    void Click(size_t i, const char* name) {
        Runtime::Scope s(world.at(i).rt());
        Find(i, name)->GetComponent<Button>()->onClick.Invoke();
    }
    // Replaces the whole text of the field, so a second call does not append to the first.
    void Type(size_t i, const char* field, const std::string& text) {
        Runtime::Scope s(world.at(i).rt());
        Find(i, field)->GetComponent<InputField>()->SetText(text);
    }
    // Through the checks, as if the back end had confirmed the log-in, to the set-up page.
    void ToSetupPage(size_t i) {
        HttpClient::SetReachableOverride(true);
        {
            // The scope ends with this block, before the world starts stepping its clients below.
            Runtime::Scope s(world.at(i).rt());
            M(i).OnGetLoginValidationSuccess(true);
        }
        // A fatal check inside a helper returns from the helper only. The calling test goes on
        // after it, so later failures in a test may be echoes of this one.
        ASSERT_TRUE(world.StepUntil([&] { return M(i).connected(); }));
        EXPECT_EQ(StartCaption(i), "Next");
        EXPECT_EQ(world.client(i).peerTimeoutMs(), 180000);
        // The same button has two jobs: with the caption "Next" a press opens the set-up page
        // instead of starting the account checks.
        Click(i, names::StartButton);
        EXPECT_TRUE(Find(i, names::SetupPanel)->activeSelf());
    }

    // One world per test: all clients added to it meet on the same room server.
    test::RoomWorld world;
};

// Each row presses the button, checks the waiting state, delivers one answer and expects a usable
// "PLAY" again. All rows share one client, so the test also shows that the button can be pressed
// again after every kind of refusal.
TEST_F(LobbyTest, EveryAccountAnswerLeavesTheStartButtonInItsState) {
    size_t a = Add("A");
    using Answer = std::function<void(MultiPlayerConnectManager&)>;
    struct Case {
        const char* what;
        Answer answer;
        const char* message;  // nullptr: the button stays on "Wait..."
    };
    const Case cases[] = {
        {"ban check failed", [](auto& m) { m.OnGetBanStatusFailed("x"); }, "Something went wrong"},
        {"validation failed", [](auto& m) { m.OnGetLoginValidationFailed("x"); }, "Something went wrong"},
        {"user not found", [](auto& m) { m.OnUserNotFound(); }, "User not found, try log in again"},
        {"password wrong", [](auto& m) { m.OnPasswordIncorrect(); }, "Access denied, try log in again"},
        // A refusal with no reason of its own (as for a banned device) must not hang on "Wait...".
        {"refused", [](auto& m) { m.OnGetLoginValidationSuccess(false); }, "Access denied, try log in again"},
    };
    HttpClient::SetReachableOverride(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Scope s(world.at(a).rt());
        // The press starts a real ban request. The prepared answer is delivered below before any
        // frame is stepped, so it is the first one the manager gets.
        Click(a, names::StartButton);
        EXPECT_EQ(StartCaption(a), "Wait...");
        EXPECT_FALSE(StartUsable(a));
        c.answer(M(a));
        EXPECT_EQ(StartCaption(a), "PLAY");
        EXPECT_EQ(Text(a, names::BottomMessage), c.message);
        EXPECT_TRUE(StartUsable(a));
        // Without these frames the request of this row could still be open when the next row
        // presses the button, and its late failure would be taken for that row's answer.
        world.at(a).StepFrames(3);  // the real ban request (no back end here) ends too
    }
}

TEST_F(LobbyTest, NoNetworkNoLoginAndABannedDevice) {
    size_t a = Add("A");
    HttpClient::SetReachableOverride(false);
    // No frame is stepped between the press and the checks, so an unreachable network has to be
    // reported within the press itself.
    Click(a, names::StartButton);
    EXPECT_EQ(Text(a, names::BottomMessage), "Network error, try multiplayer later");
    EXPECT_TRUE(StartUsable(a));

    HttpClient::SetReachableOverride(true);
    {
        Runtime::Scope s(world.at(a).rt());
        Cloud::Service::SetUsername("");
        // The argument tells whether the device is banned. With false the manager goes on to the
        // log-in, finds none stored and gives the button back.
        M(a).OnGetBanStatusSuccess(false);
    }
    EXPECT_EQ(Text(a, names::BottomMessage), "First, log in to your VellmorID");
    EXPECT_EQ(StartCaption(a), "PLAY");

    Click(a, names::StartButton);
    {
        Runtime::Scope s(world.at(a).rt());
        // A ban is the one answer that does not give the button back: the ban loader is shown and
        // the start button stays locked.
        M(a).OnGetBanStatusSuccess(true);
    }
    EXPECT_TRUE(M(a).banLoader->activeSelf());
    EXPECT_FALSE(StartUsable(a));
}

TEST_F(LobbyTest, AFailedOrLostConnectionGivesThePlayButtonBack) {
    size_t a = Add("A");
    ToSetupPage(a);
    EXPECT_EQ(Find(a, names::Username)->GetComponent<InputField>()->text(), "A");
    EXPECT_TRUE(Find(a, names::Username)->GetComponent<InputField>()->readOnly);
    // The link is dropped from the client's side while the set-up page is open. The page must
    // close and the button return to "PLAY", since "Next" would promise a connection that is gone.
    world.client(a).Disconnect();
    world.Settle(3);
    EXPECT_FALSE(M(a).connected());
    EXPECT_FALSE(M(a).mpSetupCanvas->activeSelf());
    EXPECT_EQ(StartCaption(a), "PLAY");
    EXPECT_EQ(Text(a, names::BottomMessage), "Network error, try multiplayer later");
    EXPECT_TRUE(StartUsable(a));

    // A server that never answers ends the same way.
    test::Harness& h = world.at(a);
    {
        Runtime::Scope s(h.rt());
        // The factory has to be replaced before the log-in answer, because that answer is what
        // starts the connection. It yields a null transport, so the attempt has nothing to connect
        // with.
        world.client(a).SetTransportFactory([] { return std::unique_ptr<RoomTransport>(); });
        M(a).OnGetLoginValidationSuccess(true);
    }
    world.Settle(3);
    EXPECT_EQ(StartCaption(a), "PLAY");
    EXPECT_EQ(Text(a, names::BottomMessage), "Network error, try multiplayer later");
}

// Here the client is connected before the button is pressed. The checks follow the log-in answer
// without a frame in between, so the manager must notice the open link itself and may not wait for
// a new connection event.
TEST_F(LobbyTest, AClientStillConnectedFromAnEarlierVisitMovesOnToNext) {
    size_t a = Add("A");
    ASSERT_TRUE(world.Connect(a));
    HttpClient::SetReachableOverride(true);
    Click(a, names::StartButton);
    {
        Runtime::Scope s(world.at(a).rt());
        M(a).OnGetLoginValidationSuccess(true);
    }
    EXPECT_EQ(StartCaption(a), "Next");
    EXPECT_TRUE(StartUsable(a));
    EXPECT_TRUE(M(a).connected());
}

TEST_F(LobbyTest, RefusedNamesShowTheirErrorAndSendNothing) {
    size_t a = Add("A");
    ToSetupPage(a);
    struct Case {
        const char* name;
        const char* header;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrs", "Error: Room name is too long!"},
        {"a<b", "Error: Invalid characters in room name!"},
        {"cyкa", "Error: Unacceptable room name!"},
    };
    // The error appears at once and the create button stays usable, so the player can correct the
    // name and try again.
    for (const Case& c : cases) {
        Type(a, names::RoomName, c.name);
        Click(a, names::CreatePublic);
        EXPECT_EQ(Text(a, names::Header), c.header) << c.name;
        EXPECT_TRUE(M(a).createRoomButton->interactable());
    }
    // A blank name is ignored silently, so the header still shows the error left by the last row
    // of the table. Changing that row means changing the text expected here.
    Type(a, names::RoomName, "   ");
    Click(a, names::CreatePublic);
    EXPECT_EQ(Text(a, names::Header), "Error: Unacceptable room name!");  // untouched
    // Gives a create request that was sent by mistake time to reach the server and be answered
    // before the room state is checked.
    world.Settle(5);
    EXPECT_FALSE(world.client(a).InRoom());
}

TEST_F(LobbyTest, CreatingLoadsTheRoomSceneAndAServiceRefusalUnlocksTheButtons) {
    size_t a = Add("A"), b = Add("B");
    ToSetupPage(a);
    ToSetupPage(b);
    Type(a, names::RoomName, "Demo");
    EXPECT_TRUE(M(a).createRoomButton->interactable());
    EXPECT_TRUE(M(a).createHiddenRoomButton->interactable());
    Click(a, names::CreateHidden);
    EXPECT_EQ(Text(a, names::Header), "Creating new room...");
    // Both create buttons are locked while the room is made: a second create cannot start.
    for (Button* locked : {M(a).createRoomButton.get(), M(a).createHiddenRoomButton.get(), M(a).backButton.get()})
        EXPECT_FALSE(locked->interactable()) << locked->gameObject()->name();
    // The finished room shows itself by the change of scene, so the wait is on the client's active
    // scene.
    ASSERT_TRUE(world.StepUntil([&] { return world.at(a).rt().sceneManager().GetActiveScene().name == "MPscene"; }));

    // The same name again: the service's own message, and the buttons come back.
    Type(b, names::RoomName, "Demo");
    // The name is taken although the existing room is hidden and this one would be public: both
    // kinds share one set of names.
    Click(b, names::CreatePublic);
    world.Settle(5);
    // rfind with position 0 can match only at the start of the text, so this checks the prefix and
    // leaves the service's own wording open.
    EXPECT_NE(Text(b, names::Header).rfind("Error: ", 0), std::string::npos);
    EXPECT_TRUE(M(b).createRoomButton->interactable());
    EXPECT_TRUE(M(b).createHiddenRoomButton->interactable());

    // A hidden room is not listed but is joined by its name, up to 30 characters.
    Type(b, names::RoomName, std::string(31, 'x'));
    Click(b, names::Join);
    EXPECT_EQ(Text(b, names::Header), "Error: Room name is too long!");
    Type(b, names::RoomName, "Demo");
    Click(b, names::Join);
    ASSERT_TRUE(world.StepUntil([&] { return world.at(b).rt().sceneManager().GetActiveScene().name == "MPscene"; }));
    EXPECT_EQ(world.client(b).roomName(), "Demo");
    EXPECT_TRUE(world.client(b).IsConnected());  // leaving the menu for the room keeps the link
}

// Seven rooms on three rows make pages of 3, 3 and 1, which turn every ten seconds and then start
// over.
TEST_F(LobbyTest, TheRoomListTurnsItsPagesAndARowJoins) {
    size_t viewer = Add("V");
    ToSetupPage(viewer);
    Click(viewer, names::OpenList);
    EXPECT_TRUE(Find(viewer, names::ListPage)->activeSelf());

    // The reference is kept only while the viewer stays in the menu, because joining a room loads
    // another scene.
    MultiPlayerConnectManager& m = M(viewer);
    std::vector<RoomListEntry> rooms;
    // The fields are the name, the players inside, the limit and the removed flag. Room2 thus
    // holds 2 of 20 and its row reads "2/20".
    for (int k = 1; k <= 7; ++k) rooms.push_back({"Room" + std::to_string(k), k, 20, false});
    {
        Runtime::Scope s(world.at(viewer).rt());
        m.OnRoomListUpdate(rooms);
    }
    // Rows are reused and hidden instead of being removed, so only the active ones count as shown,
    // in the order of the rows.
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto& row : m.roomUnitUI)
            if (row->activeSelf()) out.push_back(row->GetComponent<MultiPlayerRoomUnitUI>()->roomNameInputField->text());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(shown(), (Names{"Room1", "Room2", "Room3"}));
    EXPECT_EQ(m.roomUnitUI[1]->GetComponent<MultiPlayerRoomUnitUI>()->roomMembersInputField->text(), "2/20");
    // The extra 0.05 seconds puts each reading just after a page turn: at about 10.05, 20.05 and
    // 30.05 seconds.
    world.at(viewer).StepSeconds(10.05f);
    EXPECT_EQ(shown(), (Names{"Room4", "Room5", "Room6"}));
    world.at(viewer).StepSeconds(10);
    EXPECT_EQ(shown(), (Names{"Room7"}));
    world.at(viewer).StepSeconds(10);
    EXPECT_EQ(shown(), (Names{"Room1", "Room2", "Room3"}));

    // Removed rooms drop out at the next report.
    {
        Runtime::Scope s(world.at(viewer).rt());
        // A report carries changes, not the whole list. Rooms it does not name stay in the cache,
        // and the first page fills up from them: with Room2 gone, Room4 moves up.
        m.OnRoomListUpdate({{"Room2", 0, 20, true}});
    }
    EXPECT_EQ(shown(), (Names{"Room1", "Room3", "Room4"}));

    // A real room, listed by the service, joined from its row.
    size_t host = Add("H");
    ToSetupPage(host);
    Type(host, names::RoomName, "Demo");
    Click(host, names::CreatePublic);
    // Waits on the viewer's cache, so it passes only when the server's own report has arrived
    // there.
    ASSERT_TRUE(world.StepUntil([&] { return m.cachedRoomList().count("Demo") == 1; }));
    EXPECT_EQ(m.cachedRoomList().at("Demo").playerCount, 1);
    {
        Runtime::Scope s(world.at(viewer).rt());
        m.OnRoomListUpdate({{"Room1", 0, 20, true}, {"Room3", 0, 20, true}, {"Room4", 0, 20, true},
                            {"Room5", 0, 20, true}, {"Room6", 0, 20, true}, {"Room7", 0, 20, true}});
    }
    // Fatal because the join button below is found by its name alone. With Demo as the single
    // listed room, the press can only mean that room.
    ASSERT_EQ(shown(), (Names{"Demo"}));
    {
        Runtime::Scope s(world.at(viewer).rt());
        Find(viewer, names::RowJoin)->GetComponent<Button>()->onClick.Invoke();
    }
    // The list closes and the header changes within the press, before the server has answered.
    EXPECT_FALSE(M(viewer).roomListPanel->activeSelf());
    EXPECT_EQ(Text(viewer, names::Header), "Loading...");
    ASSERT_TRUE(world.StepUntil([&] { return world.client(viewer).InRoom(); }));
    EXPECT_EQ(world.client(viewer).localPlayer().nickName, "V");
}

TEST_F(LobbyTest, TwoThousandRoomsWithCyrillicNamesAreAllListedAndAFullOneShowsAsFull) {
    // Their creators speak the wire directly: two thousand runtimes would prove nothing more.
    std::vector<std::unique_ptr<RoomTransport>> creators;
    for (int k = 0; k < 2000; ++k) {
        auto t = world.NewTransport();
        t->Connect();
        // The greeting with the protocol number goes first on each link, and the create request
        // follows it.
        t->Send(0, roomwire::FrameWriter(roomwire::Op::Hello, 1).Int(roomwire::kProtocol).Take());
        char digits[8];
        // Padding with zeros makes the order by name equal the order by number, so room 0 lands on
        // the first row. Four digits and the terminator fit into the buffer.
        std::snprintf(digits, sizeof digits, "%04d", k);
        const std::string name = std::string("Комната-поезд-") + digits;  // 18 characters
        const int limit = k == 0 ? 1 : 20;
        t->Send(0, roomwire::FrameWriter(roomwire::Op::CreateRoom, 4).Text(name).Int(limit).Bool(true).Text("C").Take());
        // The vector owns the transports until the test ends, so the creators stay in their rooms
        // while the viewer reads the list.
        creators.push_back(std::move(t));
    }
    size_t viewer = Add("V");
    ToSetupPage(viewer);
    Click(viewer, names::OpenList);
    MultiPlayerConnectManager& m = M(viewer);
    ASSERT_TRUE(world.StepUntil([&] { return m.cachedRoomList().size() == 2000; }));
    EXPECT_EQ(m.cachedRoomList().count("Комната-поезд-1999"), 1u);

    // The first row is the room of one that its creator fills: it cannot be joined.
    auto* row = m.roomUnitUI[0]->GetComponent<MultiPlayerRoomUnitUI>();
    // Fatal because the checks that follow make sense only if this row is the full room.
    ASSERT_EQ(row->roomNameInputField->text(), "Комната-поезд-0000");
    EXPECT_EQ(row->roomMembersInputField->text(), "1/1");
    EXPECT_FALSE(row->joinRoomButton->interactable());
    {
        Runtime::Scope s(world.at(viewer).rt());
        // Calls the handler directly, past the disabled button: the handler must refuse a full
        // room by itself too.
        row->OnJoinPressed();
    }
    world.StepAll(5);
    EXPECT_FALSE(world.client(viewer).InRoom());
    // "Loading..." is what a started join would have put in the header.
    EXPECT_NE(Text(viewer, names::Header), "Loading...");
    EXPECT_TRUE(m.roomUnitUI[1]->GetComponent<MultiPlayerRoomUnitUI>()->joinRoomButton->interactable());
}

TEST_F(LobbyTest, AScriptedPlayerFindsARoomInTheListJoinsAndReadsTheRoomState) {
    size_t host = Add("H"), other = Add("O"), guest = Add("G");
    // "Alpha" sorts first, so the script must pick the row by the name it shows.
    for (auto [client, room] : {std::pair{other, "Alpha"}, std::pair{host, "Demo"}}) {
        ToSetupPage(client);
        Type(client, names::RoomName, room);
        Click(client, names::CreatePublic);
        // The init-capture copies the client index because a structured binding cannot be captured
        // by a lambda before C++20.
        ASSERT_TRUE(world.StepUntil([&, c = client] { return world.client(c).InRoom(); }));
    }
    ToSetupPage(guest);
    std::vector<std::string> lines;
    // The script runs line by line: "until" waits up to its limit, while "expect" checks the
    // present state. The bracketed name picks the row showing Demo. O sits in Alpha, so its avatar
    // must not appear to the guest.
    const bool ok = test::PlayScenario(world.at(guest), R"(
press OpenRoomList
until shows Demo within 5s
expect shows Alpha
expect not-admin
press RoomRow[Demo]/RoomRowJoin
until scene MPscene within 5s
until players >= 2 within 5s
expect in-room
expect not-admin
until avatar H within 5s
expect not avatar O
type ChatInput hello there
press ChatSend
until chat-contains hello there within 5s
expect not chat-contains goodbye
)", lines);
    // The last line of the script's log goes into the failure text.
    EXPECT_TRUE(ok) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(world.client(guest).roomName(), "Demo");
}

}  // namespace
