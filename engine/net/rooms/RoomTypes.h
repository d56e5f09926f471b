#pragma once
#include <cstdint>
#include <climits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Who receives a room message. The buffered forms are also kept in the room's history for
// players who enter later.
enum class RoomMessageTarget : uint8_t { All = 0, Others = 1, AllBuffered = 2, OthersBuffered = 3 };

inline bool IsBuffered(RoomMessageTarget t) {
    return t == RoomMessageTarget::AllBuffered || t == RoomMessageTarget::OthersBuffered;
}
inline bool IncludesSender(RoomMessageTarget t) {
    return t == RoomMessageTarget::All || t == RoomMessageTarget::AllBuffered;
}

// Why a connection ended. The numbers travel on the wire.
enum class DisconnectCause : uint8_t {
    None = 0,
    NoAnswer = 1,
    ConnectionLost = 2,
    ClosedByServer = 3,
    RefusedByServer = 4,
    LeftByClient = 5,
};
std::string_view DisconnectCauseName(DisconnectCause cause);

enum class RoomClientState : uint8_t { Disconnected, Connecting, Connected, ConnectedAndReady, InRoom };

// Codes of a refused create or join.
enum class RoomErrorCode : int16_t {
    NoSuchRoom = 1,
    RoomFull = 2,
    RoomNameTaken = 3,
    NicknameInUse = 4,
    BadRoomName = 5,
    BadNickname = 6,
    NotReady = 7,
    // A stored message or object the server would not keep (the sender's share is used up).
    HistoryFull = 8,
    // The room's master removed this player; the room keeps refusing it.
    Kicked = 9,
    // The room has handed out every actor number it can; it takes nobody new.
    RoomClosed = 10,
};

// One argument of a room message.
using RoomValue = std::variant<int32_t, float, bool, std::string, std::vector<int32_t>>;
using RoomArgs = std::vector<RoomValue>;

// The argument types a handler declares; the index matches RoomValue's alternatives.
enum class RoomArgType : uint8_t { Int = 0, Float = 1, Bool = 2, Text = 3, IntArray = 4 };
using RoomSchema = std::vector<RoomArgType>;

struct RoomListEntry {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool removedFromList = false;
};

// Numbers the room server enforces; the client knows them too so that it can refuse early.
struct RoomLimits {
    static constexpr size_t kMaxMessageBytes = 16 * 1024;
    static constexpr int kMaxPlayers = 20;
    static constexpr size_t kMaxRoomNameBytes = 64;
    static constexpr size_t kMaxNicknameBytes = 64;
    // Views of one actor's network-created objects: actor * kViewsPerActor + k, k >= 1.
    static constexpr int kViewsPerActor = 1000;
    // Network-created objects one player may have at once (the server's default cap).
    static constexpr int kMaxObjectsPerPlayer = 8;
    // The highest actor number whose whole view range still fits a 32-bit view id.
    static constexpr int kMaxActorNumber = (INT32_MAX - (kViewsPerActor - 1)) / kViewsPerActor;
    static_assert(int64_t(kMaxActorNumber) * kViewsPerActor + (kViewsPerActor - 1) <= INT32_MAX);
};

}  // namespace engine
