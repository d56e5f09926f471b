// The room chat between an admin and players, and what a modified client can put into it.
#include <string>

#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerChatManager.h"

using namespace engine;
using test::RoomSceneTest;

namespace {

// Offers two ways to send. Type goes through the input field and the sender's own checks; Forge
// hands a message straight to the network view, so only the checks on arrival remain. Results are
// read from each client's message history.
class RoomChatTest : public RoomSceneTest {
protected:
    MultiPlayerChatManager& chat(size_t i) { return find<MultiPlayerChatManager>(i); }
    std::string last(size_t i) {
        const auto& m = chat(i).messages();
        // An empty history gives an empty string, so a comparison fails with a readable message
        // instead of calling back() on nothing.
        return m.empty() ? "" : m.back();
    }
    void Type(size_t i, const std::string& text) {
        Runtime::Scope s(world.at(i).rt());
        chat(i).chatInput->SetText(text);
        chat(i).SubmitChat();
    }
    // A line as a modified client would send it, past its own filter.
    void Forge(size_t i, const std::string& name, RoomArgs args) {
        Runtime::Scope s(world.at(i).rt());
        // The target All includes the sender, so the message is handled on the sending client too.
        chat(i).networkView()->SendRpc(name, RoomMessageTarget::All, std::move(args));
    }
};

// The exact markup of a line from a player who is not the admin: the name in one colour, the text
// in another. A change of the chat's format has to be made here as well.
std::string PlayerLine(const std::string& name, const std::string& text) {
    return "<color=#3399FF>" + name + ":</color> <color=#FFFFFF>" + text + "</color>";
}

TEST_F(RoomChatTest, TypedLinesArriveFilteredEverywhereAndTheAdminsAreMarked) {
    size_t a = Enter("A"), b = Enter("B"), c = Enter("C");
    struct Row {
        const char* typed;
        const char* shown;
    };
    // Angle brackets become similar characters that do not form tags. A filtered word is masked
    // with its separators: "F.u_C k" is seven characters and gives seven stars, and the spaced
    // Cyrillic word is seven as well. The last row holds the same letters inside ordinary words,
    // which must stay.
    const Row rows[] = {
        {"hello", "hello"},
        {"<b>bold</b>", "\u02C2b\u02C3bold\u02C2/b\u02C3"},
        {"you F.u_C k!", "you *******!"},
        {"ну ты С у К а", "ну ты *******"},
        {"cockpit and команда stay", "cockpit and команда stay"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        Type(b, row.typed);
        Settle();
        for (size_t i : {a, b, c}) EXPECT_EQ(last(i), PlayerLine("B", row.shown));
        Runtime::Scope s(world.at(b).rt());
        // A line that was sent empties the field; the rejected input in the next test has to stay
        // there.
        EXPECT_EQ(chat(b).chatInput->text(), "");
    }
    Type(a, "hi");
    Settle();
    for (size_t i : {a, b, c})
        EXPECT_EQ(last(i), "<color=#FF3333><b>[ADMIN]</b> A:</color> <color=#FFFFFF>hi</color>");
}

TEST_F(RoomChatTest, TooLongOrBlankInputIsNotSentAndStaysInTheField) {
    size_t a = Enter("A"), b = Enter("B");
    // 120 is the longest accepted line; the same string with one more character is used below as
    // the shortest refused one.
    const std::string exact(120, 'x');
    Type(b, exact);
    Settle();
    EXPECT_EQ(last(a), PlayerLine("B", exact));
    // Characters, not bytes, are counted.
    const std::string cyrillic120 = [] {
        std::string s;
        // This letter takes two bytes in UTF-8, so the string is 240 bytes long but still 120
        // characters.
        for (int i = 0; i < 120; ++i) s += "ж";
        return s;
    }();
    Type(b, cyrillic120);
    Settle();
    EXPECT_EQ(last(a), PlayerLine("B", cyrillic120));
    // A count reveals an extra line only while the history is below its cap of six, so few lines
    // should be sent before this point.
    const size_t before = chat(a).messages().size();
    for (const std::string& text : {exact + "x", std::string("   \t "), std::string()}) {
        Type(b, text);
        Settle();
        EXPECT_EQ(chat(a).messages().size(), before);
        Runtime::Scope s(world.at(b).rt());
        EXPECT_EQ(chat(b).chatInput->text(), text);
    }
}

TEST_F(RoomChatTest, TheHistoryKeepsTheLastSixLinesAndEntriesAndLeavesAreShown) {
    size_t a = Enter("A");
    size_t b = Enter("B");
    EXPECT_EQ(last(a), "<color=#FFEB04>B is joining to the game</color>");
    // Seven lines against a cap of six push out the joining notice and then "line1", which leaves
    // "line2" at the front.
    for (int i = 1; i <= 7; ++i) {
        Type(b, "line" + std::to_string(i));
        Settle();
    }
    ASSERT_EQ(chat(a).messages().size(), 6u);
    EXPECT_EQ(chat(a).messages().front(), PlayerLine("B", "line2"));
    {
        Runtime::Scope s(world.at(a).rt());
        const std::string& shown = chat(a).chatContent->text();
        EXPECT_EQ(shown.substr(0, shown.find('\n')), PlayerLine("B", "line2"));
        // Six lines joined by line breaks need five of them, with none at the end.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 5);
    }
    client(b).LeaveRoom();
    Settle();
    EXPECT_EQ(last(a), "<color=#FFEB04>B is leaving the game</color>");
}

TEST_F(RoomChatTest, NoticesTravelAsKeysAndOnlyKnownKeysUnderTheSendersNameAreShown) {
    size_t a = Enter("A"), b = Enter("B");
    {
        Runtime::Scope s(world.at(a).rt());
        // The caller passes only the key; the sender's name is put in front when the line is
        // built, and the control notice adds the target's name after it.
        chat(a).SystemMessage("is selecting new train");
        chat(a).SystemMessagePlayerControl("kicks out player", "B");
    }
    Settle();
    ASSERT_GE(chat(b).messages().size(), 2u);
    EXPECT_EQ(chat(b).messages().end()[-2], "<color=#FFEB04>A is selecting new train</color>");
    EXPECT_EQ(last(b), "<color=#FFEB04>A kicks out player B</color>");

    const size_t shownOnA = chat(a).messages().size();
    struct Row {
        const char* what;
        const char* message;
        RoomArgs args;
    };
    // B sends all of these. Chat lines carry a name, the text and an admin flag; notices carry a
    // name and a key, plus a target for control notices. The last row puts a number where the text
    // belongs.
    const Row forged[] = {
        {"a line under another name", "RPC_AddNewMessage", {std::string("A"), std::string("hi"), false}},
        {"a line posing as the admin's", "RPC_AddNewMessage", {std::string("B"), std::string("hi"), true}},
        {"a 121-character line", "RPC_AddNewMessage", {std::string("B"), std::string(121, 'x'), false}},
        {"a blank line", "RPC_AddNewMessage", {std::string("B"), std::string("  "), false}},
        {"an unknown notice key", "RPC_SystemMessage", {std::string("B"), std::string("<color=#FF0000>SERVER")}},
        {"a notice under another name", "RPC_SystemMessage", {std::string("A"), std::string("is selecting new train")}},
        {"a control notice with a train key", "RPC_SystemMessagePlayerControl",
         {std::string("B"), std::string("is selecting new train"), std::string("A")}},
        {"a control notice under another name", "RPC_SystemMessagePlayerControl",
         {std::string("A"), std::string("kicks out player"), std::string("B")}},
        {"wrong argument types", "RPC_AddNewMessage", {std::string("B"), 5, false}},
    };
    for (const Row& row : forged) {
        SCOPED_TRACE(row.what);
        Forge(b, row.message, row.args);
        Settle();
        // Compared after every row, so the trace names the message that got through.
        EXPECT_EQ(chat(a).messages().size(), shownOnA);
    }
    // Lines that skipped the sender's filter are cleaned on arrival, names included.
    Forge(b, "RPC_AddNewMessage", {std::string("B"), std::string("<color=#FF0000>shit"), false});
    Settle();
    EXPECT_EQ(last(a), PlayerLine("B", "\u02C2color=#FF0000\u02C3****"));
}

TEST_F(RoomChatTest, NothingIsSentOutsideARoom) {
    size_t a = Enter("A"), b = Enter("B");
    client(b).LeaveRoom();
    Settle();
    // Counted after the Settle, so the notice that B left is already included.
    const size_t before = chat(a).messages().size();
    {
        Runtime::Scope s(world.at(b).rt());
        // B's chat object still exists after leaving, so all three sending methods can be called
        // and each has to do nothing by itself.
        chat(b).SendChat("x");
        chat(b).SystemMessage("is selecting new train");
        chat(b).SystemMessagePlayerControl("mutes player", "A");
    }
    Settle();
    EXPECT_EQ(chat(a).messages().size(), before);
}

}  // namespace
