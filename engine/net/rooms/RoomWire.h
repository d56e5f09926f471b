#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <msgpack.hpp>

#include "engine/net/rooms/RoomTypes.h"

// The bytes between room clients and the room server. Every packet is one msgpack array. A room
// message from a client is [name, view id, target, args...]; everything else starts with an
// integer opcode. Decoders accept only what they can fully check: sizes, types, ranges, finite
// floats and valid UTF-8, so a forged packet is refused whole.
namespace engine::roomwire {

enum class Op : uint8_t {
    // client to server
    Hello = 1,           // [op, protocol]
    JoinLobby = 2,       // [op]
    LeaveLobby = 3,      // [op]
    CreateRoom = 4,      // [op, name, maxPlayers, visible, nickname]
    JoinRoom = 5,        // [op, name, nickname]
    LeaveRoom = 6,       // [op]
    RemoveBuffered = 7,  // [op, viewId]
    Instantiate = 8,     // [op, template, firstViewId, viewCount, px, py, pz, qx, qy, qz, qw]
    TransferMaster = 9,  // [op, actor]
    Kick = 10,           // [op, actor]
    Pose = 11,           // [op, viewId, parentViewId, px, py, pz, qx, qy, qz, qw] (channel 1)
    // server to client
    Welcome = 32,        // [op]
    RoomList = 33,       // [op, full, [[name, players, max, removed]...]]
    CreateFailed = 34,   // [op, code, message]
    JoinFailed = 35,     // [op, code, message]
    Joined = 36,         // [op, room, localActor, masterActor, [[actor, nickname]...]]
    Left = 37,           // [op]
    PlayerEntered = 38,  // [op, actor, nickname]
    PlayerLeft = 39,     // [op, actor, wasMaster]
    MasterSwitched = 40, // [op, actor]
    Rpc = 41,            // [op, sender, name, viewId, target, args...]
    Instantiated = 42,   // [op, owner, template, firstViewId, viewCount, px, py, pz, qx, qy, qz, qw]
    PoseRelay = 43,      // [op, sender, viewId, parentViewId, px, py, pz, qx, qy, qz, qw]
    Refused = 44,        // [op, code, message]: a room message or object the server did not keep
};

constexpr int kProtocol = 1;
constexpr int kReliableChannel = 0;
constexpr int kPoseChannel = 1;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxArgs = 64;
constexpr size_t kMaxArrayItems = 4096;

// A room message as it travels: the sender is 0 in a client's packet (the server stamps it).
struct RoomRpc {
    int32_t sender = 0;
    std::string name;
    int32_t viewId = 0;
    RoomMessageTarget target = RoomMessageTarget::All;
    RoomArgs args;
};

// One decoded control packet: its opcode and the items after it.
class Frame {
public:
    Op op() const { return _op; }
    uint32_t size() const { return _size; }
    bool Int(uint32_t i, int32_t& out) const;
    bool Bool(uint32_t i, bool& out) const;
    bool Float(uint32_t i, float& out) const;
    bool Text(uint32_t i, std::string& out, size_t maxBytes) const;
    const msgpack::object* At(uint32_t i) const { return i < _size ? &_items[i] : nullptr; }

private:
    friend std::optional<Frame> DecodeFrame(const uint8_t* data, size_t size);
    std::shared_ptr<msgpack::object_handle> _handle;
    const msgpack::object* _items = nullptr;
    uint32_t _size = 0;
    Op _op{};
};

// Nothing when the bytes are not one bounded msgpack array starting with an opcode.
std::optional<Frame> DecodeFrame(const uint8_t* data, size_t size);
inline std::optional<Frame> DecodeFrame(std::string_view bytes) {
    return DecodeFrame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// True when the packet is a client's room message (its first item is a text).
bool LooksLikeRpc(const uint8_t* data, size_t size);
std::optional<RoomRpc> DecodeRpc(const uint8_t* data, size_t size);
std::optional<RoomRpc> DecodeRpcRelay(const Frame& frame);
std::string EncodeRpc(const RoomRpc& rpc);
std::string EncodeRpcRelay(const RoomRpc& rpc);
// The most a relay adds to a client's message: the opcode, the sender and a longer array header.
constexpr size_t kRelayOverheadBytes = 1 + 5 + 2;

std::optional<RoomValue> ToValue(const msgpack::object& o);
// Always the 5-byte float32 form: the packer's own writes integral floats as integers, which
// would turn a float argument into an int one.
void PackFloat32(msgpack::sbuffer& buf, float v);
void PackValue(msgpack::sbuffer& buf, msgpack::packer<msgpack::sbuffer>& pk, const RoomValue& v);

// A control packet from plain items (int, bool, float, text).
class FrameWriter {
public:
    explicit FrameWriter(Op op, uint32_t items);
    FrameWriter& Int(int32_t v) { _pk.pack_int32(v); return *this; }
    FrameWriter& Bool(bool v) { v ? _pk.pack_true() : _pk.pack_false(); return *this; }
    FrameWriter& Float(float v) { PackFloat32(_buf, v); return *this; }
    FrameWriter& Text(std::string_view v) { _pk.pack_str(static_cast<uint32_t>(v.size())); _pk.pack_str_body(v.data(), static_cast<uint32_t>(v.size())); return *this; }
    FrameWriter& Array(uint32_t n) { _pk.pack_array(n); return *this; }
    std::string Take() { return std::string(_buf.data(), _buf.size()); }

private:
    msgpack::sbuffer _buf;
    msgpack::packer<msgpack::sbuffer> _pk;
};

}  // namespace engine::roomwire
