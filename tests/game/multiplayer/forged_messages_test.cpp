// What a forged or broken peer can send into a room changes nothing and crashes nothing.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "RoomSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomWire.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/Catalogue.h"

using namespace engine;
using roomwire::EncodeRpc;
using roomwire::FrameWriter;
using roomwire::Op;
using test::RoomSceneTest;

namespace {

// View ids the forged calls are addressed to: kick, mute and look calls normally go to kSync, time
// calls to kSetup.
constexpr int kSync = 1, kSetup = 2;

std::string Rpc(const std::string& name, int view, RoomArgs args) {
    return EncodeRpc({0, name, view, RoomMessageTarget::All, std::move(args)});
}

// A message of exactly `size` bytes: a kick with a padded nickname.
std::string KickOfSize(size_t size) {
    std::string pad;
    std::string bytes;
    // The bytes around the nickname are not counted by hand: pad lengths from size - 32 to size -
    // 1 are tried until the encoded message has the wanted size. The size must be at least 32, as
    // the unsigned subtraction would wrap and the loop would not run. If no length fits, the last
    // attempt is returned.
    for (size_t len = size - 32; len < size; ++len) {
        bytes = Rpc("BanPlayer", kSync, {RoomValue(-1), RoomValue(std::string(len, 'A'))});
        if (bytes.size() == size) return bytes;
    }
    return bytes;
}

struct Forged {
    const char* what;
    std::string bytes;
};

// The rows start with well-formed calls the sender has no right to make, then go on to bad
// arguments, unknown targets and bytes that are no proper frame. victimView must be the view of a
// real avatar, so that a kick, mute or look that got through would have something to hit.
std::vector<Forged> Table(int victimView) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"time from a non-master", Rpc("SetTime", kSetup, {RoomValue(1), RoomValue(2)})},
        {"kick from a non-master", Rpc("BanPlayer", kSync, {RoomValue(-1), RoomValue(std::string("A"))})},
        {"kick by view from a non-master", Rpc("BanPlayer", kSync, {RoomValue(victimView), RoomValue(std::string("x"))})},
        {"mute from a non-master", Rpc("MutePlayer", kSync, {RoomValue(victimView)})},
        {"look of someone else's avatar", Rpc("ConfigPlayerData", kSync, {RoomValue(victimView), RoomValue(5), RoomValue(5), RoomValue(true)})},
        {"too few arguments", Rpc("SetTime", kSetup, {RoomValue(1)})},
        {"too many arguments", Rpc("MutePlayer", kSync, {RoomValue(victimView), RoomValue(1)})},
        {"wrong types", Rpc("SetTime", kSetup, {RoomValue(1.5f), RoomValue(std::string("0"))})},
        {"look as an int array", Rpc("ConfigPlayerData", kSync, {RoomValue(std::vector<int32_t>{victimView, 5, 5, 1})})},
        {"NaN argument", Rpc("SetTime", kSetup, {RoomValue(nan), RoomValue(0)})},
        {"invalid UTF-8", Rpc("BanPlayer", kSync, {RoomValue(-1), RoomValue(std::string("A\xff\xfe"))})},
        {"16 KiB + 1", KickOfSize(RoomLimits::kMaxMessageBytes + 1)},
        {"unknown view", Rpc("SetTime", 555, {RoomValue(1), RoomValue(1)})},
        {"unknown message", Rpc("Explode", kSync, {})},
        {"a relayed frame naming its own sender",
         FrameWriter(Op::Rpc, 6).Int(1).Text("BanPlayer").Int(kSync).Int(0).Int(-1).Text("B").Take()},
        {"garbage", std::string("\xc1\xff\x00\x93", 4)},
        {"truncated", Rpc("SetTime", kSetup, {RoomValue(1), RoomValue(2)}).substr(0, 6)},
        {"a map", std::string("\x81\xa1x\x01", 4)},
        {"deep nesting", std::string(64, '\x91')},
        {"view id zero", Rpc("MutePlayer", 0, {RoomValue(victimView)})},
    };
}

// A creates the room and is its admin, so X sends everything as an ordinary member. The time and
// season are noted before X joins and compared after each message.
TEST_F(RoomSceneTest, ForgedAndBrokenMessagesChangeNothing) {
    size_t a = Enter("A"), b = Enter("B");
    const int bView = avatar(b)->GetComponent<NetworkView>()->viewID;
    const int32_t time = setup(b).lastLoadedTimeId(), season = setup(b).lastLoadedSeasonId();
    test::RawPeer x(world, "X");

    // Nothing is reset between rows, so a change made by one row also fails the rows after it; the
    // first trace reported names the culprit.
    for (const auto& row : Table(bView)) {
        SCOPED_TRACE(row.what);
        x.Send(row.bytes);
        Settle();
        for (size_t i : {a, b}) {
            EXPECT_TRUE(client(i).InRoom());
            EXPECT_TRUE(sync(i).bannedPlayers().empty());
            EXPECT_EQ(events(i).banned + events(i).muted, 0);
            EXPECT_EQ(setup(i).lastLoadedTimeId(), time);
            EXPECT_EQ(setup(i).lastLoadedSeasonId(), season);
        }
        Runtime::Scope s(world.at(a).rt());
        // This looks at A's copy of B's avatar, where a forged look would be recorded.
        EXPECT_TRUE(client(a).FindView(bView)->GetComponent<test::FakeAvatar>()->looks.empty());
    }
    // A network creation of a template that is not the avatar is refused by every receiver.
    FrameWriter w(Op::Instantiate, 10);
    // These are the ten announced fields: the template name, two integers and seven floats. The
    // first integer is built from the sender's real actor number, so actor 3 would send 3001.
    w.Text("end_trigger").Int(x.actor() * 1000 + 1).Int(1);
    for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f}) w.Float(v);
    x.Send(w.Take());
    Settle();
    for (size_t i : {a, b}) {
        Runtime::Scope s(world.at(i).rt());
        EXPECT_EQ(GameObject::Find("end_trigger"), nullptr);
    }
    // Whatever it sent, the forger was never thrown out for it, nor did it break the room.
    EXPECT_FALSE(x.closedWith(DisconnectCause::RefusedByServer));
}

TEST_F(RoomSceneTest, AnOutOfRangeTimeFromTheAdminIsDroppedWithAWarning) {
    size_t a = Enter("A"), b = Enter("B");
    const int32_t time = setup(b).lastLoadedTimeId(), season = setup(b).lastLoadedSeasonId();
    // Each pair breaks one value and keeps the other at 0, trying both sides of both ranges. The
    // calls go out through the admin's own view, so the sender's rights cannot be the reason for
    // the drop.
    for (auto [t, s] : {std::pair{999, 0}, std::pair{-2, 0}, std::pair{0, 3}, std::pair{0, -1}}) {
        setup(a).networkView()->RPC("SetTime", RoomMessageTarget::All, t, s);
        Settle();
        EXPECT_EQ(setup(b).lastLoadedTimeId(), time) << t << "," << s;
        EXPECT_EQ(setup(b).lastLoadedSeasonId(), season) << t << "," << s;
    }
    EXPECT_TRUE(world.at(b).LogContains(LogLevel::Warning, "SetTime out of range dropped"));
}

TEST_F(RoomSceneTest, TheAdminBringsItsStoredTimeIntoRangeBeforeSending) {
    // The values must be stored before the join, because the admin sends its time once the room
    // scene starts.
    size_t a = Enter("A", 1, [](Runtime& rt) {
        rt.store().SetInt("time", 999);
        rt.store().SetInt("season", -4);
    });
    size_t b = Enter("B");
    int32_t last = 0;
    {
        Runtime::Scope s(world.at(a).rt());
        // The highest valid time is the last index of the light list: 999 is pulled down to it,
        // and the season -4 is raised to 0.
        last = static_cast<int32_t>(SO::Catalogue::Current().lighting.SceneLightData.size()) - 1;
    }
    for (size_t i : {a, b}) {
        EXPECT_EQ(setup(i).lastLoadedTimeId(), last);
        EXPECT_EQ(setup(i).lastLoadedSeasonId(), 0);
    }
}

}  // namespace
