// What one modified client can send the room server core, fed as wire bytes the way such a
// client would write them, and what every other player then still gets.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/rooms/RoomServerCore.h"
#include "engine/net/rooms/RoomWire.h"

using namespace engine;
using roomwire::FrameWriter;
using roomwire::Op;

namespace {

// A core whose sends are kept per peer, with a clock the test moves.
struct Wire : RoomServerCore::Sink {
    // Sent frames pile up in order until a test clears the map, so a count covers all frames since
    // then.
    std::map<RoomServerCore::PeerId, std::vector<std::string>> sent;
    std::map<RoomServerCore::PeerId, DisconnectCause> closed;
    std::vector<std::string> log;
    int64_t now = 1000;
    // Built last, after the maps, log and clock it can reach through the sink and the log
    // callback, and destroyed first. Keep it below them.
    RoomServerCore core;

    explicit Wire(RoomServerCore::Options o = {}) : core(*this, WithLog(std::move(o))) {}
    // Replaces whatever log callback the options carried. The lambda holds this, so a Wire must
    // stay where it was built and not be copied or moved.
    RoomServerCore::Options WithLog(RoomServerCore::Options o) {
        o.log = [this](std::string_view line) { log.emplace_back(line); };
        return o;
    }
    void Send(RoomServerCore::PeerId peer, int, const std::string& bytes) override { sent[peer].push_back(bytes); }
    void Close(RoomServerCore::PeerId peer, DisconnectCause cause) override { closed[peer] = cause; }

    // Delivers the bytes at the test's own time. Nothing advances the clock by itself, so messages
    // fed in a loop all arrive at the same instant unless the test changes it.
    void Feed(RoomServerCore::PeerId p, const std::string& bytes, int channel = 0) {
        core.OnReceive(p, channel, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), now);
    }
    void Greet(RoomServerCore::PeerId p, const std::string& address = {}) {
        core.OnConnect(p, now, address);
        Feed(p, FrameWriter(Op::Hello, 1).Int(roomwire::kProtocol).Take());
    }
    // Admin "A" on peer 1 creates room "R".
    void Room() {
        Greet(1);
        Feed(1, FrameWriter(Op::CreateRoom, 4).Text("R").Int(20).Bool(true).Text("A").Take());
    }
    // Connects the peer first, so it suits only a peer that is not connected yet. Tests that retry
    // with a connected peer feed a bare JoinRoom frame or disconnect it first.
    void Join(RoomServerCore::PeerId p, const std::string& nick, const std::string& room = "R") {
        Greet(p);
        Feed(p, FrameWriter(Op::JoinRoom, 2).Text(room).Text(nick).Take());
    }
    void Instantiate(RoomServerCore::PeerId p, const std::string& tpl, int32_t first, int32_t count) {
        // The count given to the writer matches the values that follow: one text, two integers and
        // seven floats make 10. Change both together.
        FrameWriter w(Op::Instantiate, 10);
        w.Text(tpl).Int(first).Int(count);
        for (int i = 0; i < 6; ++i) w.Float(0);
        w.Float(1);
        Feed(p, w.Take());
    }
    void Note(RoomServerCore::PeerId p, int viewId, RoomMessageTarget target, RoomArgs args = {RoomValue(1)}) {
        Feed(p, roomwire::EncodeRpc({0, "Note", viewId, target, std::move(args)}));
    }
    // The frames peer p received with this opcode.
    std::vector<roomwire::Frame> Got(RoomServerCore::PeerId p, Op op) {
        // Frames that fail to decode are skipped, so to a test they look the same as frames that
        // were not sent.
        std::vector<roomwire::Frame> out;
        for (const auto& b : sent[p])
            if (auto f = roomwire::DecodeFrame(b); f && f->op() == op) out.push_back(*f);
        return out;
    }
    // Reads the first field of the latest such frame, so earlier answers do not count. The result
    // stays 0 when the peer got none.
    int32_t Code(RoomServerCore::PeerId p, Op op) {
        auto frames = Got(p, op);
        int32_t code = 0;
        if (!frames.empty()) frames.back().Int(0, code);
        return code;
    }
};

TEST(RoomServerAbuse, AMessageIsCappedAtWhatIsRelayedSoEveryClientAgrees) {
    Wire w;
    w.Room();
    w.Join(2, "B");
    // Exactly at the cap as sent: two bytes over it once stamped, so nobody could take it.
    std::string text(100, 'x');
    // Measures a whole message holding 100 characters of text. Adding the difference between the
    // cap and this size to the text then brings the message up to the cap.
    const size_t base = roomwire::EncodeRpc({0, "Note", 1, RoomMessageTarget::Others, {RoomValue(text)}}).size();
    text.resize(100 + RoomLimits::kMaxMessageBytes - base);
    w.Note(2, 1, RoomMessageTarget::Others, {RoomValue(text)});
    EXPECT_TRUE(w.Got(1, Op::Rpc).empty());

    // Shorter by what relaying adds, the message still fits once the server has stamped it, so
    // this time it goes through.
    text.resize(text.size() - roomwire::kRelayOverheadBytes);
    w.Note(2, 1, RoomMessageTarget::Others, {RoomValue(text)});
    ASSERT_EQ(w.Got(1, Op::Rpc).size(), 1u);
    EXPECT_LE(w.sent[1].back().size(), RoomLimits::kMaxMessageBytes);
}

TEST(RoomServerAbuse, BufferedMessagesGoOnlyToLiveViewsWithinEachPlayersShare) {
    RoomServerCore::Options o;
    // Raised so that the flood below, more than a thousand messages at one instant, meets the
    // history checks and not the rate limit.
    o.maxMessagesPerSecond = 1000000;
    Wire w(o);
    w.Room();
    w.Join(2, "X");  // the abuser, actor 2
    // Views of its own range that no object has: refused, whatever the target.
    for (int v = 1; v <= 64; ++v)
        for (int k = 0; k < 16; ++k) w.Note(2, 2000 + v, RoomMessageTarget::OthersBuffered);
    // On its own objects' views, only up to its share.
    for (int v = 1; v <= 8; ++v) {
        w.Instantiate(2, "Box", 2000 + v, 1);
        for (int k = 0; k < 16; ++k) w.Note(2, 2000 + v, RoomMessageTarget::OthersBuffered);
    }
    // The latest refusal is the one read, so this is about the 8 x 16 = 128 messages for real
    // objects and not the earlier ones for views without an object.
    EXPECT_EQ(w.Code(2, Op::Refused), static_cast<int32_t>(RoomErrorCode::HistoryFull));

    // The admin still stores its state, and a later joiner's avatar reaches everybody.
    w.sent.clear();
    // No object was instantiated for view 5 in this test, yet the admin may store a message on it,
    // unlike the abuser on its empty views.
    w.Note(1, 5, RoomMessageTarget::AllBuffered);
    EXPECT_TRUE(w.Got(1, Op::Refused).empty());
    w.Join(3, "C");
    w.Instantiate(3, "Avatar", 3001, 1);
    // The map was cleared above, so the abuser's eight boxes are not counted, only the new avatar.
    EXPECT_EQ(w.Got(1, Op::Instantiated).size(), 1u);
    EXPECT_EQ(w.Got(2, Op::Instantiated).size(), 1u);

    // What a joiner downloads stays within the shares.
    w.Join(4, "D");
    // The abuser's full share plus the admin's single message. Had any of the 1024 messages for
    // empty views been stored, the joiner would get more.
    EXPECT_EQ(w.Got(4, Op::Rpc).size(), o.maxHistoryPerPlayer + 1);
}

TEST(RoomServerAbuse, ObjectViewsAreCheckedIn64BitsAndNeverOverlap) {
    Wire w;
    w.Room();
    w.Join(2, "X");
    // Added in 32 bits, INT32_MAX plus a count of 1 would overflow, so a range check on the sum
    // could not be relied on. All four starts must be refused.
    for (int32_t first : {INT32_MIN, INT32_MIN + 5, INT32_MAX, INT32_MAX - 3}) w.Instantiate(2, "Box", first, 1);
    w.Instantiate(2, "Box", 2001, 3);
    w.Instantiate(2, "Box", 2003, 2);  // shares view 2003
    // The first box holds 2001 to 2003. The refused one asked for 2003 and 2004, and this one
    // needs 2004 and 2005, so it succeeds only if a refusal reserves none of its views.
    w.Instantiate(2, "Box", 2004, 2);
    auto made = w.Got(1, Op::Instantiated);
    ASSERT_EQ(made.size(), 2u);
    int32_t first = 0;
    made[1].Int(2, first);
    EXPECT_EQ(first, 2004);
}

TEST(RoomServerAbuse, EveryRefusedNameIsAnsweredAndLookAlikesAreRefused) {
    // The second literal is split because a hex escape takes in every hex digit after it, and the
    // letter A is one.
    const std::string zwsp = "A\xE2\x80\x8B", rlo = "\xE2\x80\xAE" "A", nbsp = "A\xC2\xA0";
    struct Case {
        std::string room, nick;
        RoomErrorCode code;
    };
    // Each row spoils one name and leaves the other valid, so the code shows which of the two was
    // refused.
    const std::vector<Case> cases = {
        {"Bad\xC3", "N", RoomErrorCode::BadRoomName},         // cut in the middle of a character
        {std::string(300, 'r'), "N", RoomErrorCode::BadRoomName},
        {"Room", "N\xFF", RoomErrorCode::BadNickname},
        {"Room", std::string(300, 'n'), RoomErrorCode::BadNickname},
        {"Room", zwsp, RoomErrorCode::BadNickname},
        {"Room", rlo, RoomErrorCode::BadNickname},
        {"Room", "A ", RoomErrorCode::BadNickname},
        {"Room", nbsp, RoomErrorCode::BadNickname},
        {"Room ", "N", RoomErrorCode::BadRoomName},
    };
    for (const auto& c : cases) {
        // A new core for each row, so neither a room nor an answer from the row before can affect
        // the result.
        Wire w;
        w.Greet(1);
        w.Feed(1, FrameWriter(Op::CreateRoom, 4).Text(c.room).Int(20).Bool(true).Text(c.nick).Take());
        EXPECT_EQ(w.Code(1, Op::CreateFailed), static_cast<int32_t>(c.code)) << c.room << " / " << c.nick;
    }
    Wire w;
    w.Room();
    for (const std::string& nick : {zwsp, rlo, std::string("A "), std::string(300, 'n'), std::string("N\xFF")}) {
        w.Join(2, nick);
        EXPECT_EQ(w.Code(2, Op::JoinFailed), static_cast<int32_t>(RoomErrorCode::BadNickname)) << nick;
        // The next Join connects peer 2 again, so the core must forget it first.
        w.core.OnDisconnect(2);
    }
    w.Join(2, "Б");  // non-Latin names stay fine
    EXPECT_EQ(w.Got(2, Op::Joined).size(), 1u);
}

TEST(RoomServerAbuse, AKickedPlayerIsRefusedReEntryIntoThatRoom) {
    Wire w;
    w.Room();
    w.Join(2, "B");
    w.Feed(1, FrameWriter(Op::Kick, 1).Int(2).Take());
    ASSERT_EQ(w.Got(2, Op::Left).size(), 1u);
    // Sent without Join because the peer is still connected: a kick takes it out of the room but
    // leaves its connection usable.
    w.Feed(2, FrameWriter(Op::JoinRoom, 2).Text("R").Text("B").Take());
    EXPECT_EQ(w.Code(2, Op::JoinFailed), static_cast<int32_t>(RoomErrorCode::Kicked));
    // Another room, and another player in this one, are not affected.
    w.Join(3, "C");
    EXPECT_EQ(w.Got(3, Op::Joined).size(), 1u);
    w.Feed(2, FrameWriter(Op::CreateRoom, 4).Text("S").Int(20).Bool(true).Text("B").Take());
    // One Joined frame came from entering R and one from creating S, since a creator is told it
    // joined as well.
    EXPECT_EQ(w.Got(2, Op::Joined).size(), 2u);
}

TEST(RoomServerAbuse, ActorNumbersStopWhereTheirViewIdsWouldNotFit) {
    // Widened before the multiplication, so the product itself cannot overflow. The 999 is the
    // largest offset within an actor's views.
    static_assert(int64_t(RoomLimits::kMaxActorNumber) * RoomLimits::kViewsPerActor + 999 <= INT32_MAX);
    RoomServerCore::Options o;
    // Lowered so that a few joins reach the limit.
    o.maxActorNumber = 4;
    Wire w(o);
    w.Room();  // actor 1
    for (RoomServerCore::PeerId p = 2; p <= 4; ++p) {
        w.Join(p, "P");
        // Each player leaves at once, so only the admin is in the room when peer 5 asks. It is
        // refused because numbers 1 to 4 are used up and are not handed out again.
        w.Feed(p, FrameWriter(Op::LeaveRoom, 0).Take());
    }
    w.Join(5, "P");
    EXPECT_EQ(w.Code(5, Op::JoinFailed), static_cast<int32_t>(RoomErrorCode::RoomClosed));
}

TEST(RoomServerAbuse, TheLobbyListComesInPagesThatFitTheCap) {
    Wire w;
    const std::string name = "Комната-номер-";  // 14 characters, 27 bytes
    for (RoomServerCore::PeerId p = 1; p <= 2000; ++p) {
        char digits[8];
        // Four digits and the terminator fit the buffer for numbers up to 2000, and the padding
        // keeps each room name distinct.
        std::snprintf(digits, sizeof digits, "%04u", p);
        w.Greet(p);
        w.Feed(p, FrameWriter(Op::CreateRoom, 4).Text(name + digits).Int(20).Bool(true).Text("A").Take());
    }
    w.Greet(5000);
    w.Feed(5000, FrameWriter(Op::JoinLobby, 0).Take());
    auto pages = w.Got(5000, Op::RoomList);
    ASSERT_GT(pages.size(), 1u);
    size_t rooms = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        bool full = false;
        pages[i].Bool(0, full);
        // The flag is true on the first page only, so a client can tell the start of a list from
        // its continuation.
        EXPECT_EQ(full, i == 0);
        rooms += pages[i].At(1)->via.array.size;
    }
    EXPECT_EQ(rooms, 2000u);
    for (const auto& b : w.sent[5000]) EXPECT_LE(b.size(), RoomLimits::kMaxMessageBytes);
}

TEST(RoomServerAbuse, AStalledSteadySenderKeepsItsBurstAndOneAddressSharesOneBudget) {
    RoomServerCore::Options o;
    o.maxMessagesPerSecond = 20;
    o.maxMessagesPerSecondPerAddress = 40;
    Wire w(o);
    w.Room();
    w.Join(2, "B");
    // Ten a second for three seconds, then two and a half seconds of them at once.
    for (int i = 0; i < 30; ++i, w.now += 100) w.Note(2, 1, RoomMessageTarget::Others);
    // The clock stands still here, so 25 messages arrive at once, more than one second's 20. They
    // pass because the sender had stayed at half its rate before.
    for (int i = 0; i < 25; ++i) w.Note(2, 1, RoomMessageTarget::Others);
    EXPECT_EQ(w.closed.count(2), 0u);
    // A second at this rate brings back about 20 messages, far short of the 100 that follow.
    w.now += 1000;
    for (int i = 0; i < 100; ++i) w.Note(2, 1, RoomMessageTarget::Others);
    EXPECT_EQ(w.closed[2], DisconnectCause::RefusedByServer);

    // Eight connections of one address at half the rate each: twice what the address may send.
    Wire shared(o);
    shared.Room();
    for (RoomServerCore::PeerId p = 10; p < 18; ++p) shared.Greet(p, "10.0.0.9");
    // Each peer sends 10 a second, under its own limit of 20, but the eight together send 80
    // against the address's 40. A closed connection here can only come from the shared budget.
    for (int tick = 0; tick < 40; ++tick, shared.now += 100)
        for (RoomServerCore::PeerId p = 10; p < 18; ++p) shared.Feed(p, FrameWriter(Op::JoinLobby, 0).Take());
    EXPECT_GT(shared.closed.size(), 0u);
    // Peer 1 connected without an address and does not pay for the others.
    EXPECT_EQ(shared.closed.count(1), 0u);
}

TEST(RoomServerAbuse, AConnectionThatNeverGreetsIsClosed) {
    RoomServerCore::Options o;
    o.greetingTimeoutMs = 3000;
    Wire w(o);
    w.core.OnConnect(1, w.now);
    w.Greet(2);
    // One millisecond short of the limit nothing is closed; at exactly 3000 the silent peer is.
    w.core.Tick(w.now + 2999);
    EXPECT_TRUE(w.closed.empty());
    w.core.Tick(w.now + 3000);
    EXPECT_EQ(w.closed.count(1), 1u);
    EXPECT_EQ(w.closed.count(2), 0u);
    // The core drops the peer itself when it closes it, without waiting for OnDisconnect.
    EXPECT_EQ(w.core.peerCount(), 1u);
}

TEST(RoomServerAbuse, WarningsAreRateLimited) {
    Wire w;
    w.Room();
    w.Join(2, "X");
    // The first request takes view 2001 and the other 499 clash with it. The clock does not move,
    // so all the refusals fall at one instant and may leave hardly any log lines.
    for (int i = 0; i < 500; ++i) w.Instantiate(2, "Box", 2001, 1);  // the same views again and again
    for (int i = 0; i < 500; ++i) w.Feed(2, std::string(RoomLimits::kMaxMessageBytes + 1, 'x'));
    EXPECT_LE(w.log.size(), 2u);
}

}  // namespace
