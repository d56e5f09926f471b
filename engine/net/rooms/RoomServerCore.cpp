/*
 * Runs the room server's rules apart from the network: peers come in through OnConnect, OnReceive
 * and OnDisconnect, and replies, relays and closes go out through the sink. A packet passes
 * Admit's rate check, then goes to HandleRpc or is decoded and handed to Handle, which ignores
 * peers that have not sent a matching Hello. The peer and room tables refer to each other by room
 * name, peer id and actor number, so joining and RemoveMember must change both sides. Each room
 * keeps a history of objects and buffered messages that is replayed to newcomers in stored order.
 * Time enters only as the nowMs arguments.
 */
#include "engine/net/rooms/RoomServerCore.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine {

using roomwire::Frame;
using roomwire::FrameWriter;
using roomwire::Op;

namespace {

// Covers the ASCII controls, DEL and the C1 range. The plain space, 0x20, is just outside it and
// is left to IsSpace.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Characters that show nothing or turn the text around: with them one name can pass for another.
bool IsInvisible(char32_t c) {
    return c == 0xad || c == 0x34f || c == 0x61c || c == 0x115f || c == 0x1160 || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) ||
           c == 0x3164 || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff || c == 0xffa0 || (c >= 0xfff0 && c <= 0xfffb) ||
           (c >= 0xe0000 && c <= 0xe0fff);
}

// Spaces are refused by CleanText only at the ends of a text, so "my room" passes and " room" does
// not.
bool IsSpace(char32_t c) { return c == ' ' || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f || c == 0x3000; }

// Shared check behind both name rules. maxBytes counts UTF-8 bytes, not characters: an "é" takes
// two of them.
bool CleanText(std::string_view s, size_t maxBytes, bool forbidMarkup) {
    // Length and validity come before decoding, so an overlong text costs no decode. Refusing the
    // empty text here also makes front() and back() below legal.
    if (s.empty() || s.size() > maxBytes || !utf8::IsValid(s)) return false;
    const std::u32string chars = utf8::Decode(s);
    if (IsSpace(chars.front()) || IsSpace(chars.back())) return false;
    for (char32_t c : chars) {
        if (IsControl(c) || IsInvisible(c)) return false;
        if (forbidMarkup && (c == '<' || c == '>')) return false;
    }
    return true;
}

// Any text item, however long or broken, so that a refusal can answer it.
std::string RawText(const Frame& f, uint32_t i) {
    // A missing item or one that is not text comes back empty. CleanText refuses an empty text, so
    // callers can answer with an ordinary name error. The bytes are copied by length, as msgpack
    // strings carry no terminator.
    const msgpack::object* o = f.At(i);
    if (!o || o->type != msgpack::type::STR) return {};
    return std::string(o->via.str.ptr, o->via.str.size);
}

// A pose of 7 finite floats from item `first` on.
bool ReadPose(const Frame& f, uint32_t first, float (&pose)[7]) {
    // NaN and infinity are refused as well as missing items, so they are never relayed. On false
    // the array may be partly filled, and callers must not use it.
    for (uint32_t i = 0; i < 7; ++i)
        if (!f.Float(first + i, pose[i]) || !std::isfinite(pose[i])) return false;
    return true;
}

}  // namespace

// The sink is held by reference and must outlive this object. A null directory means the names are
// owned by this server alone.
RoomServerCore::RoomServerCore(Sink& sink, Options options, std::unique_ptr<RoomDirectory> directory)
    : _sink(sink), _options(std::move(options)), _directory(std::move(directory)) {
    if (!_directory) _directory = std::make_unique<LocalRoomDirectory>();
}

RoomServerCore::~RoomServerCore() = default;

// Room names may not hold angle brackets, while nicknames may: "<b>" fails here and passes
// IsValidNickname.
bool RoomServerCore::IsValidRoomName(std::string_view name) {
    return CleanText(name, RoomLimits::kMaxRoomNameBytes, true);
}

bool RoomServerCore::IsValidNickname(std::string_view name) {
    return CleanText(name, RoomLimits::kMaxNicknameBytes, false);
}

// One limiter serves all peers and all texts, timed by _now, which OnReceive and Tick advance.
// With a line written at 5000 ms, calls at 5200 and 5900 are only counted, and one at 6000 is
// written with "(2 more suppressed)".
void RoomServerCore::Warn(std::string_view text) {
    if (!_options.log) return;
    // One line a second at most: every offending packet would otherwise write one.
    if (_now - _lastWarning < 1000) {
        ++_suppressedWarnings;
        return;
    }
    std::string line(text);
    if (_suppressedWarnings > 0) line += " (" + std::to_string(_suppressedWarnings) + " more suppressed)";
    _suppressedWarnings = 0;
    _lastWarning = _now;
    _options.log(line);
}

// Token bucket: each message costs one token, and time refills up to the capacity. At 50 per
// second, 20 ms buys one message.
bool RoomServerCore::Bucket::Take(int64_t nowMs, double perSecond, double capacity) {
    // A negative balance marks a bucket not used yet, which starts full. Later the balance cannot
    // fall below zero, because a token is taken only when a whole one is there.
    if (tokens < 0) {
        tokens = capacity;
        last = nowMs;
    }
    // A clock that stands still or steps back adds nothing and leaves the last time alone, so the
    // same interval is not credited twice.
    if (nowMs > last) {
        tokens = std::min(capacity, tokens + static_cast<double>(nowMs - last) * perSecond / 1000.0);
        last = nowMs;
    }
    if (tokens < 1) return false;
    tokens -= 1;
    return true;
}

void RoomServerCore::OnConnect(PeerId peer, int64_t nowMs, std::string address) {
    Peer p;
    p.connectedAt = nowMs;
    p.address = std::move(address);
    // Peers of one address share an entry that counts them and holds their common rate bucket. A
    // peer without an address has no entry and is limited only by its own bucket.
    if (!p.address.empty()) _addresses[p.address].peers += 1;
    _peers[peer] = std::move(p);
}

// Does nothing for an unknown id, so a second call for a peer that Forget has already removed is
// harmless.
void RoomServerCore::OnDisconnect(PeerId peer) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    // The room is left while the peer record still exists, since RemoveMember looks it up. The
    // leaver gets no Left message because its connection is gone.
    if (Room* room = RoomOf(it->second)) RemoveMember(*room, it->second.actor, false);
    if (auto a = _addresses.find(it->second.address); a != _addresses.end() && --a->second.peers <= 0)
        _addresses.erase(a);
    _peers.erase(peer);
}

// Closes peers that have not completed the greeting in time. A peer that is ready is not timed out
// here.
void RoomServerCore::Tick(int64_t nowMs) {
    _now = std::max(_now, nowMs);
    // Ids are collected first because Forget erases from _peers, which must not happen while the
    // loop walks it.
    std::vector<PeerId> silent;
    for (const auto& [id, peer] : _peers)
        if (!peer.ready && nowMs - peer.connectedAt >= _options.greetingTimeoutMs) silent.push_back(id);
    for (PeerId id : silent) {
        Warn("peer " + std::to_string(id) + " closed: no greeting");
        _sink.Close(id, DisconnectCause::RefusedByServer);
        Forget(id);
    }
}

// Charges one message to the peer's bucket and, when that is configured, to its address's bucket.
// On false the peer has been closed and erased, so the caller's Peer reference is dangling and
// must not be touched.
bool RoomServerCore::Admit(PeerId id, Peer& peer, int64_t nowMs) {
    const double rate = _options.maxMessagesPerSecond;
    // The bucket holds at least one second's worth: a burst setting of 0 at 50 messages per second
    // still gives a capacity of 50.
    const double burst = rate * std::max(1, _options.burstSeconds);
    bool ok = peer.rate.Take(nowMs, rate, burst);
    if (ok && _options.maxMessagesPerSecondPerAddress > 0 && !peer.address.empty()) {
        const double shared = _options.maxMessagesPerSecondPerAddress;
        ok = _addresses[peer.address].rate.Take(nowMs, shared, shared * std::max(1, _options.burstSeconds));
    }
    if (ok) return true;
    Warn("peer " + std::to_string(id) + " closed: too many messages");
    _sink.Close(id, DisconnectCause::RefusedByServer);
    Forget(id);
    return false;
}

// The server's own closes go through the same cleanup as a lost connection, which frees the room
// place, the address count and the peer record at once.
void RoomServerCore::Forget(PeerId id) { OnDisconnect(id); }

// Null when the peer is in no room. The pointer is good only until the room is erased, which
// RemoveMember does when the last member goes.
RoomServerCore::Room* RoomServerCore::RoomOf(const Peer& peer) {
    if (peer.room.empty()) return nullptr;
    auto it = _rooms.find(peer.room);
    return it == _rooms.end() ? nullptr : &it->second;
}

void RoomServerCore::OnReceive(PeerId id, int channel, const uint8_t* data, size_t size, int64_t nowMs) {
    auto it = _peers.find(id);
    if (it == _peers.end()) return;
    Peer& peer = it->second;
    _now = std::max(_now, nowMs);

    // A flooding peer is closed before its packet is even looked at.
    if (!Admit(id, peer, nowMs)) return;
    if (size > RoomLimits::kMaxMessageBytes) {
        Warn("peer " + std::to_string(id) + ": oversize message dropped");
        return;
    }
    // Messages are recognised from their raw bytes before frame decoding, as they have their own
    // format. One that arrives on another channel than the reliable one is dropped silently.
    if (roomwire::LooksLikeRpc(data, size)) {
        if (channel == roomwire::kReliableChannel) HandleRpc(id, peer, data, size);
        return;
    }
    auto frame = roomwire::DecodeFrame(data, size);
    if (!frame) return;
    // Only poses may travel unreliably; anything else there could overtake the stream.
    if ((frame->op() == Op::Pose) != (channel == roomwire::kPoseChannel)) return;
    Handle(id, peer, *frame);
}

void RoomServerCore::Handle(PeerId id, Peer& peer, const Frame& f) {
    if (f.op() == Op::Hello) {
        int32_t protocol = 0;
        // A missing or different protocol number ends the connection, so the two sides never go on
        // with unlike formats. The return matters, as Forget has destroyed the peer.
        if (!f.Int(0, protocol) || protocol != roomwire::kProtocol) {
            _sink.Close(id, DisconnectCause::RefusedByServer);
            Forget(id);
            return;
        }
        peer.ready = true;
        _sink.Send(id, roomwire::kReliableChannel, FrameWriter(Op::Welcome, 0).Take());
        return;
    }
    // Requests sent before the greeting are ignored without an answer, and Tick still closes the
    // peer when its time is up.
    if (!peer.ready) return;
    Room* room = RoomOf(peer);
    switch (f.op()) {
    case Op::JoinLobby:
        peer.inLobby = true;
        SendFullList(id);
        break;
    case Op::LeaveLobby: peer.inLobby = false; break;
    case Op::CreateRoom: CreateRoom(id, peer, f); break;
    case Op::JoinRoom: JoinRoom(id, peer, f); break;
    case Op::LeaveRoom:
        if (room) RemoveMember(*room, peer.actor, true);
        break;
    case Op::RemoveBuffered: {
        int32_t view = 0;
        // Only the view's present owner may clear it. For a scene view that is the current master,
        // who thereby also removes what an earlier master stored. Object records stay.
        if (!room || !f.Int(0, view) || ViewOwner(*room, view) != peer.actor) break;
        auto& h = room->history;
        h.erase(std::remove_if(h.begin(), h.end(), [&](const Stored& s) { return !s.object && s.viewId == view; }),
                h.end());
        break;
    }
    case Op::Instantiate:
        if (room) Instantiate(peer, *room, f);
        break;
    case Op::TransferMaster: {
        int32_t actor = 0;
        // Only the master may hand the role on, and only to another member. Exception 0 in ToRoom
        // matches no member, so the old master hears of the switch too.
        if (!room || !f.Int(0, actor) || room->master != peer.actor || actor == peer.actor) break;
        auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.actor == actor; });
        if (m == room->members.end()) break;
        room->master = actor;
        ToRoom(*room, FrameWriter(Op::MasterSwitched, 1).Int(actor).Take(), 0);
        break;
    }
    case Op::Kick: {
        int32_t actor = 0;
        if (!room || !f.Int(0, actor) || room->master != peer.actor || actor == peer.actor) break;
        auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.actor == actor; });
        if (m == room->members.end()) break;
        // A client may ignore the game's own re-kick, so the room itself refuses the return.
        room->kicked.insert(m->nickname);
        // The nickname is saved before this call because the erase invalidates m. The room itself
        // survives, since the master who asked is still in it.
        RemoveMember(*room, actor, true);
        break;
    }
    case Op::Pose:
        if (room) Pose(peer, *room, f);
        break;
    default: break;
    }
}

void RoomServerCore::Refuse(PeerId id, Op op, RoomErrorCode code, std::string_view message) {
    _sink.Send(id, roomwire::kReliableChannel,
               FrameWriter(op, 2).Int(static_cast<int32_t>(code)).Text(message).Take());
}

// Checks everything before changing anything, and answers each refusal with CreateFailed and a
// code.
void RoomServerCore::CreateRoom(PeerId id, Peer& peer, const Frame& f) {
    const std::string name = RawText(f, 0), nick = RawText(f, 3);
    int32_t maxPlayers = 0;
    bool visible = true;
    if (!f.Int(1, maxPlayers) || !f.Bool(2, visible))
        return Refuse(id, Op::CreateFailed, RoomErrorCode::BadRoomName, "bad room settings");
    if (RoomOf(peer)) return Refuse(id, Op::CreateFailed, RoomErrorCode::NotReady, "already in a room");
    if (!IsValidRoomName(name)) return Refuse(id, Op::CreateFailed, RoomErrorCode::BadRoomName, "bad room name");
    if (!IsValidNickname(nick)) return Refuse(id, Op::CreateFailed, RoomErrorCode::BadNickname, "bad nickname");
    // Claim comes last because it takes the name: a refusal after it would leave the name held
    // with no room. The local table is asked first, so a name in use here never reaches the
    // directory.
    if (_rooms.count(name) || !_directory->Claim(name))
        return Refuse(id, Op::CreateFailed, RoomErrorCode::RoomNameTaken, "room name taken");
    Room& room = _rooms[name];
    room.name = name;
    // Zero, negative and too large limits all become the server's maximum instead of being
    // refused.
    room.maxPlayers = (maxPlayers <= 0 || maxPlayers > RoomLimits::kMaxPlayers) ? RoomLimits::kMaxPlayers : maxPlayers;
    room.visible = visible;
    Member m{room.nextActor++, id, nick, 0};
    room.master = m.actor;
    room.members.push_back(m);
    peer.room = name;
    peer.actor = m.actor;
    peer.inLobby = false;
    SendJoined(room, m);
    LobbyUpdate(room, false);
}

// The room name needs no validity check, since it is only looked up and every existing room's name
// passed the check on creation.
void RoomServerCore::JoinRoom(PeerId id, Peer& peer, const Frame& f) {
    const std::string name = RawText(f, 0), nick = RawText(f, 1);
    if (RoomOf(peer)) return Refuse(id, Op::JoinFailed, RoomErrorCode::NotReady, "already in a room");
    auto it = _rooms.find(name);
    if (it == _rooms.end()) return Refuse(id, Op::JoinFailed, RoomErrorCode::NoSuchRoom, "no such room");
    Room& room = it->second;
    if (!IsValidNickname(nick)) return Refuse(id, Op::JoinFailed, RoomErrorCode::BadNickname, "bad nickname");
    if (static_cast<int>(room.members.size()) >= room.maxPlayers)
        return Refuse(id, Op::JoinFailed, RoomErrorCode::RoomFull, "room full");
    for (const auto& m : room.members)
        if (m.nickname == nick) return Refuse(id, Op::JoinFailed, RoomErrorCode::NicknameInUse, "nickname in use");
    if (room.kicked.count(nick)) return Refuse(id, Op::JoinFailed, RoomErrorCode::Kicked, "removed from this room");
    // Past this the new player's view ids would not fit 32 bits.
    if (room.nextActor > _options.maxActorNumber)
        return Refuse(id, Op::JoinFailed, RoomErrorCode::RoomClosed, "room takes no new players");
    // The number is drawn only after all refusals, so failed attempts use none up. It only rises,
    // so a player who comes back gets a new number and a new range of view ids.
    Member m{room.nextActor++, id, nick, 0};
    room.members.push_back(m);
    peer.room = name;
    peer.actor = m.actor;
    peer.inLobby = false;
    // The order counts: the newcomer first learns its actor number and the member list, then gets
    // the history. An object precedes the messages buffered on its views, because HandleRpc stores
    // those only once the object is there.
    SendJoined(room, m);
    for (const auto& s : room.history) _sink.Send(id, roomwire::kReliableChannel, s.bytes);
    ToRoom(room, FrameWriter(Op::PlayerEntered, 2).Int(m.actor).Text(nick).Take(), m.actor);
    LobbyUpdate(room, false);
}

// The member must already be in the room's list, as the newcomer finds itself there. The master
// must be set as well.
void RoomServerCore::SendJoined(const Room& room, const Member& m) {
    FrameWriter w(Op::Joined, 4);
    w.Text(room.name).Int(m.actor).Int(room.master).Array(static_cast<uint32_t>(room.members.size()));
    for (const auto& x : room.members) w.Array(2).Int(x.actor).Text(x.nickname);
    _sink.Send(m.peer, roomwire::kReliableChannel, w.Take());
}

// Works out the owner from the number alone, without checking that the view exists or that the
// actor is still here. If a range held 1000 ids, view 7 would belong to the master and view 3002
// to actor 3. Ids of zero or less give -1, which matches no actor.
int RoomServerCore::ViewOwner(const Room& room, int viewId) const {
    if (viewId <= 0) return -1;
    // Scene views belong to whoever is master now; object views to the actor of their range.
    return viewId < RoomLimits::kViewsPerActor ? room.master : viewId / RoomLimits::kViewsPerActor;
}

// An object of 3 views starting at 3001 covers 3001 to 3003. Scene ids are accepted on range
// alone, as the server keeps no record of the scene's views.
bool RoomServerCore::ViewExists(const Room& room, int viewId) const {
    if (viewId > 0 && viewId < RoomLimits::kViewsPerActor) return true;  // the scene's views
    return std::any_of(room.history.begin(), room.history.end(), [&](const Stored& s) {
        return s.object && viewId >= s.viewId && viewId - s.viewId < s.viewCount;
    });
}

size_t RoomServerCore::StoredForView(const Room& room, int viewId) const {
    return static_cast<size_t>(std::count_if(room.history.begin(), room.history.end(),
                                             [&](const Stored& s) { return !s.object && s.viewId == viewId; }));
}

// Relays a message to the other members and stores it first if its target is buffered. No greeting
// check is needed, because a room can be entered only after the greeting.
void RoomServerCore::HandleRpc(PeerId id, Peer& peer, const uint8_t* data, size_t size) {
    Room* room = RoomOf(peer);
    if (!room) return;
    auto rpc = roomwire::DecodeRpc(data, size);
    if (!rpc) return;
    // The sender is overwritten with the number the server assigned, so receivers do not depend on
    // what the packet claimed. Re-encoding can change the size, hence the second size check below.
    rpc->sender = peer.actor;
    std::string relay = roomwire::EncodeRpcRelay(*rpc);
    // What could not reach the others is refused whole: the sender may have applied its own copy
    // already, but a client that keeps the cap on its relayed size never sends such a message.
    if (relay.size() > RoomLimits::kMaxMessageBytes) {
        Warn("peer " + std::to_string(id) + ": message too large to relay dropped");
        return;
    }
    if (IsBuffered(rpc->target)) {
        // Storing needs ownership of an existing view, whereas a message that is not buffered is
        // relayed without either test.
        if (ViewOwner(*room, rpc->viewId) != peer.actor || !ViewExists(*room, rpc->viewId)) return;
        const auto mine = static_cast<size_t>(std::count_if(room->history.begin(), room->history.end(), [&](const Stored& s) {
            return !s.object && s.storer == peer.actor;
        }));
        // Three shares must all have room: the view's, the player's and the room's. The room's
        // total counts objects too. When one is used up the message is neither stored nor relayed,
        // and the sender is told.
        if (StoredForView(*room, rpc->viewId) >= _options.maxHistoryPerView || mine >= _options.maxHistoryPerPlayer ||
            room->history.size() >= _options.maxHistoryPerRoom) {
            Warn("room history share used up: message dropped");
            return Refuse(id, Op::Refused, RoomErrorCode::HistoryFull, "\"" + rpc->name + "\" not stored: history share used up");
        }
        room->history.push_back(Stored{rpc->viewId, 0, false, relay, 0, peer.actor});
    }
    ToRoom(*room, relay, peer.actor);
}

// Records an object and announces it to the others. Requests that fail a check are dropped without
// an answer to the sender.
void RoomServerCore::Instantiate(Peer& peer, Room& room, const Frame& f) {
    std::string tpl;
    int32_t first = 0, count = 0;
    float pose[7];
    if (!f.Text(0, tpl, roomwire::kMaxNameBytes) || tpl.empty() || !f.Int(1, first) || !f.Int(2, count) ||
        !ReadPose(f, 3, pose))
        return;
    // 64-bit: `first` is whatever the peer sent.
    const int64_t k = int64_t(first) - int64_t(peer.actor) * RoomLimits::kViewsPerActor;
    // k is the offset in the actor's own range, where 0 is not used. If a range held 1000 ids,
    // actor 3 asking for 3 views from 3998 would have k = 998 and end at 1000, one past the last
    // offset, and be refused.
    if (count < 1 || count > _options.maxViewsPerObject || k < 1 || k + count - 1 >= RoomLimits::kViewsPerActor) return;
    auto m = std::find_if(room.members.begin(), room.members.end(), [&](const Member& x) { return x.actor == peer.actor; });
    if (m == room.members.end() || m->objects >= _options.maxObjectsPerPlayer) return;
    // Two objects on one view id would each take the other's messages.
    for (const auto& s : room.history)
        if (s.object && s.owner == peer.actor && first < s.viewId + s.viewCount && s.viewId < first + count) {
            Warn("peer " + std::to_string(peer.actor) + ": object on views in use dropped");
            return;
        }
    // Objects are kept within each player's own cap, never refused for others' messages.
    m->objects += 1;
    // The 11 items are actor, template, first view and count plus the 7 pose floats; the number
    // must match what is written.
    FrameWriter w(Op::Instantiated, 11);
    w.Int(peer.actor).Text(tpl).Int(first).Int(count);
    for (float p : pose) w.Float(p);
    std::string bytes = w.Take();
    // The stored bytes are the relayed ones, so a later joiner gets the same frame as the players
    // present now.
    room.history.push_back(Stored{first, peer.actor, true, bytes, count, 0});
    ToRoom(room, bytes, peer.actor);
}

// Poses are relayed and not stored, so a newcomer first sees an object at the pose it was created
// with.
void RoomServerCore::Pose(Peer& peer, Room& room, const Frame& f) {
    int32_t view = 0, parent = 0;
    float pose[7];
    if (!f.Int(0, view) || !f.Int(1, parent) || parent < 0 || !ReadPose(f, 2, pose)) return;
    // For scene views this follows the master role: after a switch, poses from the old master are
    // dropped.
    if (ViewOwner(room, view) != peer.actor) return;
    FrameWriter w(Op::PoseRelay, 10);
    w.Int(peer.actor).Int(view).Int(parent);
    for (float p : pose) w.Float(p);
    ToRoom(room, w.Take(), peer.actor, roomwire::kPoseChannel);
}

// The single way out of a room, for leaving, kicks and lost connections. It may erase the room, so
// callers must not use their Room reference afterwards.
void RoomServerCore::RemoveMember(Room& room, int actor, bool tellLeaver) {
    auto m = std::find_if(room.members.begin(), room.members.end(), [&](const Member& x) { return x.actor == actor; });
    if (m == room.members.end()) return;
    PeerId leaver = m->peer;
    room.members.erase(m);
    if (auto p = _peers.find(leaver); p != _peers.end()) {
        // The peer goes back to having no room and may create or join another. The caller's
        // peer.actor is zeroed here, which is why actor is taken by value.
        p->second.room.clear();
        p->second.actor = 0;
    }
    if (tellLeaver) _sink.Send(leaver, roomwire::kReliableChannel, FrameWriter(Op::Left, 0).Take());

    // The leaver's objects, and whatever was stored on their views, go for good.
    auto& h = room.history;
    h.erase(std::remove_if(h.begin(), h.end(),
                           [&](const Stored& s) {
                               // Messages on scene views divide to 0 and therefore stay, even when
                               // the leaver stored them as master.
                               return (s.object && s.owner == actor) ||
                                      (!s.object && s.viewId / RoomLimits::kViewsPerActor == actor);
                           }),
            h.end());

    if (room.members.empty()) {
        // The name is copied because room.name dies with the map entry. The lobby is told first,
        // while the room can still be read.
        std::string name = room.name;
        LobbyUpdate(room, true);
        _directory->Release(name);
        _rooms.erase(name);
        return;
    }
    const bool wasMaster = room.master == actor;
    ToRoom(room, FrameWriter(Op::PlayerLeft, 2).Int(actor).Bool(wasMaster).Take(), 0);
    if (wasMaster) {
        // Numbers only rise, so the lowest one left belongs to the member who joined earliest.
        int lowest = room.members.front().actor;
        for (const auto& x : room.members) lowest = std::min(lowest, x.actor);
        room.master = lowest;
        ToRoom(room, FrameWriter(Op::MasterSwitched, 1).Int(lowest).Take(), 0);
    }
    LobbyUpdate(room, false);
}

void RoomServerCore::ToRoom(const Room& room, const std::string& bytes, int exceptActor, int channel) {
    for (const auto& m : room.members)
        if (m.actor != exceptActor) _sink.Send(m.peer, channel, bytes);
}

void RoomServerCore::SendFullList(PeerId id) {
    // In pages that each fit the message cap: the first replaces the client's list, the others
    // add to it, as changes do.
    auto entry = [](const Room& r) {
        msgpack::sbuffer buf;
        msgpack::packer<msgpack::sbuffer> pk(buf);
        pk.pack_array(4);
        pk.pack_str(static_cast<uint32_t>(r.name.size()));
        pk.pack_str_body(r.name.data(), static_cast<uint32_t>(r.name.size()));
        pk.pack_int32(static_cast<int32_t>(r.members.size()));
        pk.pack_int32(r.maxPlayers);
        pk.pack_false();
        return std::string(buf.data(), buf.size());
    };
    // The header needs at most 1 + 5 + 1 + 5 = 12 bytes: outer array, op, flag and page array.
    constexpr size_t kHeaderRoom = 16;  // op, flag and the array headers
    std::vector<std::string> page;
    size_t bytes = 0;
    bool first = true;
    auto flush = [&] {
        msgpack::sbuffer buf;
        msgpack::packer<msgpack::sbuffer> pk(buf);
        // Written by hand because the entries are already packed: their sizes had to be known to
        // split the pages. The layout must stay the same as in LobbyUpdate.
        pk.pack_array(3);
        pk.pack_int32(static_cast<int32_t>(Op::RoomList));
        first ? pk.pack_true() : pk.pack_false();
        pk.pack_array(static_cast<uint32_t>(page.size()));
        for (const auto& e : page) buf.write(e.data(), e.size());
        _sink.Send(id, roomwire::kReliableChannel, std::string(buf.data(), buf.size()));
        page.clear();
        bytes = 0;
        first = false;
    };
    for (const auto& [name, room] : _rooms) {
        if (!room.visible) continue;
        std::string e = entry(room);
        // The test for an empty page keeps an entry from causing a flush with nothing in it.
        if (!page.empty() && bytes + e.size() + kHeaderRoom > RoomLimits::kMaxMessageBytes) flush();
        bytes += e.size();
        page.push_back(std::move(e));
    }
    // With no visible rooms one empty page is still sent, flagged as first, so that the client's
    // old list is cleared.
    if (first || !page.empty()) flush();
}

// Sends one room's change to the peers waiting in the lobby. Hidden rooms are never announced, not
// even when they end.
void RoomServerCore::LobbyUpdate(const Room& room, bool removed) {
    if (!room.visible) return;
    FrameWriter w(Op::RoomList, 2);
    w.Bool(false).Array(1);
    w.Array(4).Text(room.name).Int(static_cast<int32_t>(room.members.size())).Int(room.maxPlayers).Bool(removed);
    std::string bytes = w.Take();
    // Both tests are needed, because JoinLobby sets the flag even for a peer that is in a room.
    for (const auto& [id, peer] : _peers)
        if (peer.inLobby && peer.room.empty()) _sink.Send(id, roomwire::kReliableChannel, bytes);
}

}  // namespace engine
