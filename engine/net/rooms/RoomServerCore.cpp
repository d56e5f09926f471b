/*
 * Turns packets from connected peers into rooms, members and relayed traffic. A packet passes the
 * rate and size checks in OnReceive, then goes to HandleRpc or, as a decoded frame, to Handle,
 * which ignores all but Hello until the peer is ready. A peer holds its room's name and a room
 * holds its members' peer ids, so CreateRoom, JoinRoom and RemoveMember must change both sides
 * together. What later joiners need is kept in the room's history as finished packets. There are
 * no locks, so calls must not overlap.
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

// Covers DEL and the C1 range as well as the low controls, so tabs and line breaks are refused
// too.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// The limit counts bytes, not characters: 64 bytes hold 64 ASCII letters but only 16 four-byte
// characters.
bool CleanText(std::string_view s, size_t maxBytes, bool forbidMarkup) {
    if (s.empty() || s.size() > maxBytes || !utf8::IsValid(s)) return false;
    for (char32_t c : utf8::Decode(s)) {
        if (IsControl(c)) return false;
        if (forbidMarkup && (c == '<' || c == '>')) return false;
    }
    return true;
}

// A pose of 7 finite floats from item `first` on.
bool ReadPose(const Frame& f, uint32_t first, float (&pose)[7]) {
    // Stops at the first bad item and leaves the rest of pose unset, so callers drop the packet on
    // false. Frame::Float takes msgpack floats only: a coordinate sent as the integer 0 fails.
    for (uint32_t i = 0; i < 7; ++i)
        if (!f.Float(first + i, pose[i]) || !std::isfinite(pose[i])) return false;
    return true;
}

}  // namespace

RoomServerCore::RoomServerCore(Sink& sink, Options options, std::unique_ptr<RoomDirectory> directory)
    : _sink(sink), _options(std::move(options)), _directory(std::move(directory)) {
    // CreateRoom and RemoveMember use the directory without a null check, so it must be set here.
    if (!_directory) _directory = std::make_unique<LocalRoomDirectory>();
}

RoomServerCore::~RoomServerCore() = default;

bool RoomServerCore::IsValidRoomName(std::string_view name) {
    // Angle brackets are refused here but allowed in nicknames: "a<b" is a valid nickname and a
    // bad room name.
    return CleanText(name, RoomLimits::kMaxRoomNameBytes, true);
}

bool RoomServerCore::IsValidNickname(std::string_view name) {
    return CleanText(name, RoomLimits::kMaxNicknameBytes, false);
}

void RoomServerCore::Warn(std::string_view text) const {
    // The log is optional, and calling an empty std::function would throw.
    if (_options.log) _options.log(text);
}

void RoomServerCore::OnConnect(PeerId peer) { _peers[peer] = Peer{}; }

// The room is left before the peer record goes, since RemoveMember looks the peer up to clear its
// room. Unknown ids are ignored, so a second report for the same peer changes nothing.
void RoomServerCore::OnDisconnect(PeerId peer) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    if (Room* room = RoomOf(it->second)) RemoveMember(*room, it->second.actor, false);
    _peers.erase(peer);
}

void RoomServerCore::Forget(PeerId id) { OnDisconnect(id); }

RoomServerCore::Room* RoomServerCore::RoomOf(const Peer& peer) {
    if (peer.room.empty()) return nullptr;
    auto it = _rooms.find(peer.room);
    return it == _rooms.end() ? nullptr : &it->second;
}

void RoomServerCore::OnReceive(PeerId id, int channel, const uint8_t* data, size_t size, int64_t nowMs) {
    auto it = _peers.find(id);
    if (it == _peers.end()) return;
    Peer& peer = it->second;

    // A flooding peer is closed before its packet is even looked at.
    while (!peer.recent.empty() && nowMs - peer.recent.front() >= 1000) peer.recent.pop_front();
    // Added before the test, so a packet counts itself: with the limit at 120, the 121st within
    // the window closes the peer. A packet exactly 1000 ms old no longer counts.
    peer.recent.push_back(nowMs);
    if (static_cast<int>(peer.recent.size()) > _options.maxMessagesPerSecond) {
        Warn("peer " + std::to_string(id) + " closed: too many messages");
        _sink.Close(id, DisconnectCause::RefusedByServer);
        // Destroys the record that peer refers to, so nothing may touch peer afterwards.
        Forget(id);
        return;
    }
    if (size > RoomLimits::kMaxMessageBytes) {
        Warn("peer " + std::to_string(id) + ": oversize message dropped");
        return;
    }
    // Room messages carry no opcode, so they must be told apart before DecodeFrame, which would
    // refuse them.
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
        if (!f.Int(0, protocol) || protocol != roomwire::kProtocol) {
            _sink.Close(id, DisconnectCause::RefusedByServer);
            Forget(id);
            return;
        }
        peer.ready = true;
        _sink.Send(id, roomwire::kReliableChannel, FrameWriter(Op::Welcome, 0).Take());
        return;
    }
    // HandleRpc needs no such test: it requires a room, and a peer can get one only through the
    // cases below.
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
        // The actor is passed by value because RemoveMember zeroes peer.actor. If this was the
        // last member, room is gone when the call returns.
        if (room) RemoveMember(*room, peer.actor, true);
        break;
    case Op::RemoveBuffered: {
        int32_t view = 0;
        // For a scene view the owner is the current master, who may thus clear messages an earlier
        // master stored. Object entries stay, so joiners still receive the object itself.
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
        if (!room || !f.Int(0, actor) || room->master != peer.actor || actor == peer.actor) break;
        auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.actor == actor; });
        if (m == room->members.end()) break;
        room->master = actor;
        // Actor numbers start at 1, so the exception 0 leaves nobody out.
        ToRoom(*room, FrameWriter(Op::MasterSwitched, 1).Int(actor).Take(), 0);
        break;
    }
    case Op::Kick: {
        int32_t actor = 0;
        if (!room || !f.Int(0, actor) || room->master != peer.actor || actor == peer.actor) break;
        auto m = std::find_if(room->members.begin(), room->members.end(), [&](const Member& x) { return x.actor == actor; });
        // The kicked peer is sent Left and keeps its connection.
        if (m != room->members.end()) RemoveMember(*room, actor, true);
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

void RoomServerCore::CreateRoom(PeerId id, Peer& peer, const Frame& f) {
    std::string name, nick;
    int32_t maxPlayers = 0;
    bool visible = true;
    // The read limits are four times the real ones, so a name of 65 to 256 bytes is answered with
    // a reason. Longer or malformed items are dropped without an answer.
    if (!f.Text(0, name, 4 * RoomLimits::kMaxRoomNameBytes) || !f.Int(1, maxPlayers) || !f.Bool(2, visible) ||
        !f.Text(3, nick, 4 * RoomLimits::kMaxNicknameBytes))
        return;
    if (RoomOf(peer)) return Refuse(id, Op::CreateFailed, RoomErrorCode::NotReady, "already in a room");
    if (!IsValidRoomName(name)) return Refuse(id, Op::CreateFailed, RoomErrorCode::BadRoomName, "bad room name");
    if (!IsValidNickname(nick)) return Refuse(id, Op::CreateFailed, RoomErrorCode::BadNickname, "bad nickname");
    // Claim comes after every other check, so a refused request leaves no claim behind.
    // RemoveMember releases it when the room empties.
    if (_rooms.count(name) || !_directory->Claim(name))
        return Refuse(id, Op::CreateFailed, RoomErrorCode::RoomNameTaken, "room name taken");
    Room& room = _rooms[name];
    room.name = name;
    // Zero, negative and too large requests all become the maximum of 20.
    room.maxPlayers = (maxPlayers <= 0 || maxPlayers > RoomLimits::kMaxPlayers) ? RoomLimits::kMaxPlayers : maxPlayers;
    room.visible = visible;
    Member m{room.nextActor++, id, nick, 0};
    room.master = m.actor;
    room.members.push_back(m);
    peer.room = name;
    peer.actor = m.actor;
    // Leaving the room does not restore this; the peer must send JoinLobby again to get room
    // lists.
    peer.inLobby = false;
    SendJoined(room, m);
    LobbyUpdate(room, false);
}

void RoomServerCore::JoinRoom(PeerId id, Peer& peer, const Frame& f) {
    std::string name, nick;
    if (!f.Text(0, name, 4 * RoomLimits::kMaxRoomNameBytes) || !f.Text(1, nick, 4 * RoomLimits::kMaxNicknameBytes))
        return;
    if (RoomOf(peer)) return Refuse(id, Op::JoinFailed, RoomErrorCode::NotReady, "already in a room");
    auto it = _rooms.find(name);
    if (it == _rooms.end()) return Refuse(id, Op::JoinFailed, RoomErrorCode::NoSuchRoom, "no such room");
    Room& room = it->second;
    if (!IsValidNickname(nick)) return Refuse(id, Op::JoinFailed, RoomErrorCode::BadNickname, "bad nickname");
    // All refusals come before nextActor is raised, so a failed join uses up no actor number.
    if (static_cast<int>(room.members.size()) >= room.maxPlayers)
        return Refuse(id, Op::JoinFailed, RoomErrorCode::RoomFull, "room full");
    for (const auto& m : room.members)
        if (m.nickname == nick) return Refuse(id, Op::JoinFailed, RoomErrorCode::NicknameInUse, "nickname in use");
    Member m{room.nextActor++, id, nick, 0};
    room.members.push_back(m);
    peer.room = name;
    peer.actor = m.actor;
    peer.inLobby = false;
    // Joined goes first, so the joiner has its actor number and the member list before the stored
    // packets, which follow in the order they were stored.
    SendJoined(room, m);
    for (const auto& s : room.history) _sink.Send(id, roomwire::kReliableChannel, s.bytes);
    ToRoom(room, FrameWriter(Op::PlayerEntered, 2).Int(m.actor).Text(nick).Take(), m.actor);
    LobbyUpdate(room, false);
}

void RoomServerCore::SendJoined(const Room& room, const Member& m) {
    // The member must already be in the room, as the list includes the joiner. The whole list
    // counts as one item, hence 4 for a room of any size.
    FrameWriter w(Op::Joined, 4);
    w.Text(room.name).Int(m.actor).Int(room.master).Array(static_cast<uint32_t>(room.members.size()));
    for (const auto& x : room.members) w.Array(2).Int(x.actor).Text(x.nickname);
    _sink.Send(m.peer, roomwire::kReliableChannel, w.Take());
}

int RoomServerCore::ViewOwner(const Room& room, int viewId) const {
    // No actor is -1, so comparing the result with an actor number fails for such ids. Otherwise
    // view 7 gives the master and view 3002 gives 3002 / 1000 = 3.
    if (viewId <= 0) return -1;
    // Scene views belong to whoever is master now; object views to the actor of their range.
    return viewId < RoomLimits::kViewsPerActor ? room.master : viewId / RoomLimits::kViewsPerActor;
}

size_t RoomServerCore::StoredForView(const Room& room, int viewId) const {
    return static_cast<size_t>(std::count_if(room.history.begin(), room.history.end(),
                                             [&](const Stored& s) { return !s.object && s.viewId == viewId; }));
}

void RoomServerCore::HandleRpc(PeerId id, Peer& peer, const uint8_t* data, size_t size) {
    (void)id;
    Room* room = RoomOf(peer);
    if (!room) return;
    auto rpc = roomwire::DecodeRpc(data, size);
    if (!rpc) return;
    // The decoder leaves the sender at 0. It is filled from the peer record, so the relay names
    // the actor who really sent it.
    rpc->sender = peer.actor;
    std::string relay = roomwire::EncodeRpcRelay(*rpc);
    if (IsBuffered(rpc->target)) {
        if (ViewOwner(*room, rpc->viewId) != peer.actor) return;
        // At either cap the message is not relayed either, so present players never get a buffered
        // message that later joiners would miss. Objects count towards the room's cap but not the
        // view's.
        if (StoredForView(*room, rpc->viewId) >= _options.maxHistoryPerView ||
            room->history.size() >= _options.maxHistoryPerRoom) {
            Warn("room history full: message dropped");
            return;
        }
        room->history.push_back(Stored{rpc->viewId, 0, false, relay});
    }
    // The sender gets no copy back, even when the target is All or AllBuffered.
    ToRoom(*room, relay, peer.actor);
}

void RoomServerCore::Instantiate(Peer& peer, Room& room, const Frame& f) {
    std::string tpl;
    int32_t first = 0, count = 0;
    float pose[7];
    if (!f.Text(0, tpl, roomwire::kMaxNameBytes) || tpl.empty() || !f.Int(1, first) || !f.Int(2, count) ||
        !ReadPose(f, 3, pose))
        return;
    // k is the place within the actor's own range. For actor 3, first 3990 gives k = 990: a count
    // of 10 ends at view 3999 and passes, while 11 would reach 4000, in actor 4's range, and is
    // refused.
    const int k = first - peer.actor * RoomLimits::kViewsPerActor;
    if (count < 1 || count > _options.maxViewsPerObject || k < 1 || k + count - 1 >= RoomLimits::kViewsPerActor) return;
    auto m = std::find_if(room.members.begin(), room.members.end(), [&](const Member& x) { return x.actor == peer.actor; });
    if (m == room.members.end() || m->objects >= _options.maxObjectsPerPlayer) return;
    if (room.history.size() >= _options.maxHistoryPerRoom) return;
    // Raised only after every check has passed, so a refused object does not use up the player's
    // allowance.
    m->objects += 1;
    FrameWriter w(Op::Instantiated, 11);
    w.Int(peer.actor).Text(tpl).Int(first).Int(count);
    for (float p : pose) w.Float(p);
    std::string bytes = w.Take();
    room.history.push_back(Stored{first, peer.actor, true, bytes});
    ToRoom(room, bytes, peer.actor);
}

void RoomServerCore::Pose(Peer& peer, Room& room, const Frame& f) {
    int32_t view = 0, parent = 0;
    float pose[7];
    if (!f.Int(0, view) || !f.Int(1, parent) || parent < 0 || !ReadPose(f, 2, pose)) return;
    // Poses are relayed but not stored: a joiner gets an object's starting pose from the history
    // and then whatever pose is sent next.
    if (ViewOwner(room, view) != peer.actor) return;
    FrameWriter w(Op::PoseRelay, 10);
    w.Int(peer.actor).Int(view).Int(parent);
    for (float p : pose) w.Float(p);
    ToRoom(room, w.Take(), peer.actor, roomwire::kPoseChannel);
}

// Takes an actor out of the room and, with the last one, ends the room, which leaves the caller's
// reference dangling. An actor who is not a member changes nothing.
void RoomServerCore::RemoveMember(Room& room, int actor, bool tellLeaver) {
    auto m = std::find_if(room.members.begin(), room.members.end(), [&](const Member& x) { return x.actor == actor; });
    if (m == room.members.end()) return;
    PeerId leaver = m->peer;
    room.members.erase(m);
    if (auto p = _peers.find(leaver); p != _peers.end()) {
        // Without this RoomOf would still find the room, and the peer could neither create nor
        // join another.
        p->second.room.clear();
        p->second.actor = 0;
    }
    // Sent directly, since ToRoom no longer reaches someone who has been erased from members.
    if (tellLeaver) _sink.Send(leaver, roomwire::kReliableChannel, FrameWriter(Op::Left, 0).Take());

    // The leaver's objects, and whatever was stored on their views, go for good.
    auto& h = room.history;
    h.erase(std::remove_if(h.begin(), h.end(),
                           [&](const Stored& s) {
                               // A message on view 3002 goes with actor 3. Scene views 1 to 999
                               // divide to 0, which is no actor, so their messages outlive whoever
                               // sent them.
                               return (s.object && s.owner == actor) ||
                                      (!s.object && s.viewId / RoomLimits::kViewsPerActor == actor);
                           }),
            h.end());

    if (room.members.empty()) {
        // The name is copied because erasing the room destroys the original. The lobby update
        // reads room, so it must come before the erase.
        std::string name = room.name;
        LobbyUpdate(room, true);
        _directory->Release(name);
        _rooms.erase(name);
        return;
    }
    const bool wasMaster = room.master == actor;
    ToRoom(room, FrameWriter(Op::PlayerLeft, 2).Int(actor).Bool(wasMaster).Take(), 0);
    if (wasMaster) {
        // Actor numbers only rise, so the lowest belongs to the member who has been in the room
        // longest: if 4, 5 and 7 remain, 4 becomes master.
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
    std::vector<const Room*> listed;
    for (const auto& [name, room] : _rooms)
        if (room.visible) listed.push_back(&room);
    FrameWriter w(Op::RoomList, 2);
    // True marks a complete list; LobbyUpdate sends false with a single changed entry.
    w.Bool(true).Array(static_cast<uint32_t>(listed.size()));
    for (const Room* r : listed)
        w.Array(4).Text(r->name).Int(static_cast<int32_t>(r->members.size())).Int(r->maxPlayers).Bool(false);
    _sink.Send(id, roomwire::kReliableChannel, w.Take());
}

void RoomServerCore::LobbyUpdate(const Room& room, bool removed) {
    // Visibility is fixed at creation, so a hidden room was never listed and needs no removal
    // notice.
    if (!room.visible) return;
    FrameWriter w(Op::RoomList, 2);
    w.Bool(false).Array(1);
    w.Array(4).Text(room.name).Int(static_cast<int32_t>(room.members.size())).Int(room.maxPlayers).Bool(removed);
    std::string bytes = w.Take();
    // The room is tested as well because JoinLobby can set inLobby while the peer is in a room.
    for (const auto& [id, peer] : _peers)
        if (peer.inLobby && peer.room.empty()) _sink.Send(id, roomwire::kReliableChannel, bytes);
}

}  // namespace engine
