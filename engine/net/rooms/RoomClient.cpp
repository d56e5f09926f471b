/*
 * Keeps one runtime's link to the room server and its picture of the room: members, master, views
 * and network objects. Pump, hooked into the frame's network phase, moves transport events into
 * _queue and handles them in order; HandleFrame turns server frames into state changes and then
 * callbacks. Requests such as CreateRoom or LeaveRoom only send a frame, and the state follows
 * when the answer is pumped. Frames are checked before they change anything, and the state is
 * changed before listeners are called, so a callback sees the new room and may make requests
 * itself.
 */
#include "engine/net/rooms/RoomClient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/rooms/EnetRoomTransport.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/platform/Settings.h"

namespace engine {

using roomwire::Frame;
using roomwire::FrameWriter;
using roomwire::Op;

namespace {
// A Disconnected event the client made itself after its own Disconnect: it only reports.
constexpr int kLocalEnd = -1;

// A NaN or infinity would spread through every transform computed from the pose, so such a pose is
// neither applied locally nor sent.
bool Finite(const Vector3& p, const Quaternion& q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
           std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

RoomClient& RoomClient::Current() { return Of(Runtime::Current()); }

RoomClient& RoomClient::Of(Runtime& rt) {
    RoomClient& c = rt.Get<RoomClient>();
    // Binds on first use, so the frame hook is added once per runtime.
    if (!c._rt) c.Bind(rt);
    return c;
}

void RoomClient::Bind(Runtime& rt) {
    _rt = &rt;
    // The hook captures this; the destructor has to remove it or the runtime would call into a
    // dead client.
    _hook = rt.AddFrameHook(FramePhase::Network, [this] { Pump(); });
}

RoomClient::~RoomClient() {
    if (_rt) _rt->RemoveFrameHook(_hook);
}

void RoomClient::SetTransportFactory(std::function<std::unique_ptr<RoomTransport>()> factory) {
    _factory = std::move(factory);
}

// False while a transport exists, so a live connection must be ended first. True means only that
// the attempt has begun: the state goes from Connecting to Connected when the transport is up and
// to ConnectedAndReady at the server's Welcome.
bool RoomClient::ConnectUsingSettings() {
    if (_transport) return false;
    if (_factory) {
        _transport = _factory();
    } else {
        std::string address = Settings::Current().GetString("rooms.serverAddress");
        if (address.empty()) {
            Log::Error("Room service: no \"rooms.serverAddress\" in the settings");
            return false;
        }
        _transport = std::make_unique<EnetRoomTransport>(address);
    }
    _cause = DisconnectCause::None;
    // The time-outs are set before Connect so that they already govern the handshake; the ENet
    // transport stores them and applies them once it has a peer.
    if (!_transport || (_transport->SetTimeouts(_peerTimeoutMs, _keepAlive), !_transport->Connect())) {
        _transport.reset();
        // Queued rather than dispatched, so OnDisconnected comes from a later Pump and not inside
        // the caller's own call.
        _queue.push_back({TransportEvent::Kind::Disconnected, kLocalEnd, {}, DisconnectCause::NoAnswer});
        return false;
    }
    _state = RoomClientState::Connecting;
    return true;
}

void RoomClient::Disconnect() {
    if (!_transport) return;
    _transport->Disconnect();
    _transport.reset();
    ResetRoom();
    _state = RoomClientState::Disconnected;
    _cause = DisconnectCause::LeftByClient;
    // The room and state are already reset here. Marked as local because OnConnectionEnded would
    // reset the transport again, and by the time this is pumped the game may have opened a new
    // one.
    _queue.push_back({TransportEvent::Kind::Disconnected, kLocalEnd, {}, DisconnectCause::LeftByClient});
}

void RoomClient::SendFrame(const std::string& bytes, int channel) {
    if (_transport) _transport->Send(channel, bytes);
}

bool RoomClient::JoinLobby() {
    if (!IsConnectedAndReady() || InRoom()) return false;
    // Set before asking: a room list that arrives while this is false is ignored.
    _inLobby = true;
    SendFrame(FrameWriter(Op::JoinLobby, 0).Take());
    return true;
}

bool RoomClient::LeaveLobby() {
    if (!_inLobby) return false;
    _inLobby = false;
    _roomList.clear();
    SendFrame(FrameWriter(Op::LeaveLobby, 0).Take());
    return true;
}

// True means the request was sent, not that the room exists. The answer is OnJoinedRoom or
// OnCreateRoomFailed, and until it comes the state stays ConnectedAndReady.
bool RoomClient::CreateRoom(const std::string& name, int maxPlayers, bool visible) {
    if (_state != RoomClientState::ConnectedAndReady) return false;
    SendFrame(FrameWriter(Op::CreateRoom, 4).Text(name).Int(maxPlayers).Bool(visible).Text(NickName).Take());
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (_state != RoomClientState::ConnectedAndReady) return false;
    SendFrame(FrameWriter(Op::JoinRoom, 2).Text(name).Text(NickName).Take());
    return true;
}

// The client stays in the room, with its members and objects, until the server's Left frame is
// handled.
bool RoomClient::LeaveRoom() {
    if (!InRoom()) return false;
    SendFrame(FrameWriter(Op::LeaveRoom, 0).Take());
    return true;
}

std::vector<RoomPlayer> RoomClient::players() const {
    std::vector<RoomPlayer> out;
    for (const auto& m : _members) out.push_back(PlayerRecord(m.actor));
    return out;
}

std::optional<RoomPlayer> RoomClient::FindPlayer(int actorNumber) const {
    for (const auto& m : _members)
        if (m.actor == actorNumber) return PlayerRecord(actorNumber);
    return std::nullopt;
}

// An actor who is not a member gets a record with no nickname. Actor 0 is never local or master:
// both fields hold 0 outside a room, and a plain comparison would match.
RoomPlayer RoomClient::PlayerRecord(int actor) const {
    RoomPlayer p;
    p.actorNumber = actor;
    for (const auto& m : _members)
        if (m.actor == actor) p.nickName = m.nickname;
    p.isLocal = actor != 0 && actor == _localActor;
    p.isMaster = actor != 0 && actor == _masterActor;
    return p;
}

RoomPlayer RoomClient::localPlayer() const {
    if (InRoom()) return PlayerRecord(_localActor);
    RoomPlayer p;
    p.nickName = NickName;
    p.isLocal = true;
    return p;
}

// Changes nothing here; _masterActor moves when the server's MasterSwitched frame arrives.
bool RoomClient::SetMasterClient(const RoomPlayer& player) {
    if (!InRoom()) return false;
    SendFrame(FrameWriter(Op::TransferMaster, 1).Int(player.actorNumber).Take());
    return true;
}

bool RoomClient::CloseConnection(const RoomPlayer& player) {
    if (!InRoom()) return false;
    SendFrame(FrameWriter(Op::Kick, 1).Int(player.actorNumber).Take());
    return true;
}

// From here on no further event is handled until the scene is loaded, so messages for the new
// scene's views do not arrive before those views exist. When the load cannot start, nothing is
// held.
void RoomClient::LoadLevel(const std::string& sceneName) {
    auto op = _rt->sceneManager().LoadSceneAsync(sceneName);
    if (!op) return;
    _load = std::move(op);
    _holding = true;
}

// Remembered for the next connection as well as applied to a live one.
void RoomClient::SetPeerTimeoutMs(int ms) {
    _peerTimeoutMs = ms;
    if (_transport) _transport->SetTimeouts(_peerTimeoutMs, _keepAlive);
}

void RoomClient::SetKeepAliveInBackground(bool on) {
    _keepAlive = on;
    if (_transport) _transport->SetTimeouts(_peerTimeoutMs, _keepAlive);
}

// For the caller's own mistakes, which the Errors level silences; refused input from the network
// goes to Dropped directly.
void RoomClient::Warn(const std::string& text) {
    if (_logLevel == LogLevel::Errors) return;
    Dropped(text);
}

void RoomClient::Dropped(const std::string& text) {
    // Whatever the log level: what a peer sent and this client refused must leave a trace. A
    // broken or hostile peer could otherwise fill the log at its own message rate.
    const double now = _rt->time().realtimeSinceStartup;
    // One line a second for all texts together. With drops at 5.0, 5.2, 5.9 and 6.1 seconds, the
    // first is printed, the next two are counted, and the last is printed with "(2 more
    // suppressed)".
    if (now - _lastWarning < 1.0) {
        ++_suppressedWarnings;
        return;
    }
    std::string line = "Room service: " + text;
    if (_suppressedWarnings > 0) line += " (" + std::to_string(_suppressedWarnings) + " more suppressed)";
    _suppressedWarnings = 0;
    _lastWarning = now;
    // Into this runtime's log, whichever runtime a test happens to have current.
    Runtime::Scope current(*_rt);
    Log::Warning(line);
}

// ---- views and objects ------------------------------------------------------------------------

void RoomClient::RegisterView(NetworkView* view) { _views.emplace_back(view); }

// Also clears out entries whose view has died without unregistering.
void RoomClient::UnregisterView(NetworkView* view) {
    _views.erase(std::remove_if(_views.begin(), _views.end(),
                                [&](const Ref<NetworkView>& r) { return !r || r.get() == view; }),
                 _views.end());
}

// Ids of 0 and below mean no view. A view waiting for destruction no longer counts, so messages
// stop reaching it at once.
NetworkView* RoomClient::FindView(int viewId) const {
    if (viewId <= 0) return nullptr;
    for (const auto& r : _views)
        if (NetworkView* v = r.get(); v && !v->IsDestroyPending() && v->viewID == viewId) return v;
    return nullptr;
}

// Creates the object tree for both local and remote creations and gives its views their ids.
// expectedViews is the count the creator announced, or -1 when the creator is this client and any
// count that fits will do. Returns null, with nothing recorded in _objects, when the template is
// missing or its views do not fit.
GameObject* RoomClient::Build(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                              int firstViewId, int expectedViews, int owner) {
    const Template* tpl = _rt->assets().templates.Find(templateName);
    if (!tpl) {
        Log::Error("Room service: no template \"" + templateName + "\"");
        return nullptr;
    }
    Runtime::Scope current(*_rt);
    GameObject* root = nullptr;
    {
        // The ids must be in place before the tree's Awake, which runs when this scope ends.
        Runtime::ConstructionScope construction(*_rt);
        root = engine::Instantiate(*tpl, position, rotation, nullptr);
        if (!root) return nullptr;
        auto views = root->GetComponentsInChildren<NetworkView>(true);
        const int count = static_cast<int>(views.size());
        // Offset of the first id in the owner's range; the last view must still fall inside it. If
        // kViewsPerActor were 1000, owner 3 with first id 3005 would give k = 5, and four views
        // would end at offset 8. Computed in 64 bits because the ids can come from the wire.
        const int64_t k = int64_t(firstViewId) - int64_t(owner) * RoomLimits::kViewsPerActor;
        if (count == 0 || (expectedViews >= 0 && count != expectedViews) || k + count - 1 >= RoomLimits::kViewsPerActor) {
            Dropped("network object \"" + templateName + "\" refused: its views do not fit");
            root->SetActive(false);
            Destroy(root);
            return nullptr;
        }
        // Ids follow the order in which the views are found, inactive ones included, so every
        // client must build from the same template for them to agree.
        for (int i = 0; i < count; ++i) views[i]->viewID = firstViewId + i;
    }
    // Held by Ref: an object the game destroys itself leaves an empty entry, which the counts skip
    // and DestroyObjectsOf removes.
    _objects.push_back({owner, Ref<GameObject>(root), templateName});
    return root;
}

// Builds the local copy first and then announces it, so an object that fails to build here is
// never sent. The caller gets the finished root back without waiting for the server.
GameObject* RoomClient::Instantiate(const std::string& templateName, const Vector3& position,
                                    const Quaternion& rotation) {
    if (!InRoom()) {
        Log::Warning("Room service: \"" + templateName + "\" not created: not in a room");
        return nullptr;
    }
    if (!Finite(position, rotation)) return nullptr;
    // Past the server's cap the others would never see the object; refuse it here as well.
    const auto own = std::count_if(_objects.begin(), _objects.end(),
                                   [&](const NetObject& o) { return o.owner == _localActor && o.root; });
    if (own >= RoomLimits::kMaxObjectsPerPlayer) {
        Log::Warning("Room service: \"" + templateName + "\" not created: too many objects");
        return nullptr;
    }
    // Ids come from this actor's own range, so clients can choose them without asking anyone. If
    // kViewsPerActor were 1000, actor 2's first object with three views would take 2001 to 2003
    // and the next would start at 2004. The counter moves only after a successful build and does
    // not take back the ids of destroyed objects.
    const int first = _localActor * RoomLimits::kViewsPerActor + _nextObjectView;
    GameObject* root = Build(templateName, position, rotation, first, -1, _localActor);
    if (!root) return nullptr;
    const int count = static_cast<int>(root->GetComponentsInChildren<NetworkView>(true).size());
    _nextObjectView += count;
    FrameWriter w(Op::Instantiate, 10);
    w.Text(templateName).Int(first).Int(count);
    w.Float(position.x).Float(position.y).Float(position.z);
    w.Float(rotation.x).Float(rotation.y).Float(rotation.z).Float(rotation.w);
    SendFrame(w.Take());
    return root;
}

// Actor 0 stands for everyone. Entries whose object is already gone are cleared out in the same
// pass.
void RoomClient::DestroyObjectsOf(int actor) {
    for (auto& o : _objects)
        if (actor == 0 || o.owner == actor)
            if (GameObject* g = o.root.get()) Destroy(g);
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [&](const NetObject& o) { return actor == 0 || o.owner == actor || !o.root; }),
                   _objects.end());
}

// Builds another player's object, after checking everything the frame claims: its owner, the
// template, the number of objects and the view ids.
void RoomClient::HandleInstantiated(const Frame& f) {
    int32_t owner = 0, first = 0, count = 0;
    std::string tpl;
    float p[7];
    bool ok = f.Int(0, owner) && f.Text(1, tpl, roomwire::kMaxNameBytes) && f.Int(2, first) && f.Int(3, count);
    // The relay puts the owner ahead of the ten fields Instantiate wrote, so position and rotation
    // start at field 4.
    for (uint32_t i = 0; ok && i < 7; ++i) ok = f.Float(4 + i, p[i]);
    // The owner must be a member of the room. This client's own objects are turned away because
    // Instantiate has already built them.
    if (!ok || !FindPlayer(owner) || owner == _localActor) return Dropped("malformed object creation dropped");
    auto allowed = _allowedTemplates.find(tpl);
    if (allowed == _allowedTemplates.end()) return Dropped("object \"" + tpl + "\" is not allowed for network creation");
    // Counts only live objects of this template and owner, so destroying one makes room for
    // another.
    const auto owned = std::count_if(_objects.begin(), _objects.end(), [&](const NetObject& o) {
        return o.owner == owner && o.root && o.templateName == tpl;
    });
    if (owned >= allowed->second) return Dropped("object \"" + tpl + "\" past its owner's count dropped");
    const int64_t k = int64_t(first) - int64_t(owner) * RoomLimits::kViewsPerActor;
    // The whole span of ids must lie in the owner's range, or one player could claim views of
    // another or of the scene. Offset 0 is not used, as the counter starts at 1. k is 64-bit, so a
    // huge count cannot overflow the sum.
    if (k < 1 || count < 1 || k + count - 1 >= RoomLimits::kViewsPerActor || FindView(first))
        return Dropped("object \"" + tpl + "\" with bad view ids dropped");
    Build(tpl, Vector3(p[0], p[1], p[2]), Quaternion(p[3], p[4], p[5], p[6]), first, count, owner);
}

// ---- messages ---------------------------------------------------------------------------------

bool RoomClient::RPC(NetworkView& view, const std::string& name, RoomMessageTarget target, RoomArgs args) {
    if (!InRoom()) {
        Warn("\"" + name + "\" not sent: not in a room");
        return false;
    }
    // The sender stays 0 in what goes to the server; the actor number is filled in only to measure
    // the relay and for the local dispatch.
    roomwire::RoomRpc rpc{0, name, view.viewID, target, std::move(args)};
    std::string bytes = roomwire::EncodeRpc(rpc);
    // What the server would refuse is refused here too, so the sender's own copy never applies
    // a message nobody else gets. The cap holds for what the others receive: the relay, stamped.
    rpc.sender = _localActor;
    const size_t relayed = roomwire::EncodeRpcRelay(rpc).size();
    rpc.sender = 0;
    // Decoding our own bytes puts the message through the same checks as one read from the wire.
    if (relayed > RoomLimits::kMaxMessageBytes || !roomwire::DecodeRpc(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        Warn("\"" + name + "\" not sent: too large or not valid");
        return false;
    }
    // Only the owner of a view may add to its stored messages; others can still use the targets
    // that are not stored.
    if (IsBuffered(target) && !view.isMine()) {
        Warn("\"" + name + "\" not stored: the view is not ours");
        return false;
    }
    // Sent before the local handlers run, so messages they send in turn leave after this one.
    SendFrame(bytes);
    if (IncludesSender(target)) {
        rpc.sender = _localActor;
        DispatchRpc(rpc);
    }
    return true;
}

// Does nothing, and logs nothing, outside a room or for a view owned by someone else.
void RoomClient::RemoveRPCs(NetworkView& view) {
    if (!InRoom() || !view.isMine()) return;
    SendFrame(FrameWriter(Op::RemoveBuffered, 1).Int(view.viewID).Take());
}

// Refuses without a log line, as poses are sent many times a second. A parentViewId of 0 is the
// scene root, so only negative ids are invalid.
bool RoomClient::SendPose(NetworkView& view, int parentViewId, const Vector3& position, const Quaternion& rotation) {
    if (!InRoom() || !view.isMine() || parentViewId < 0 || !Finite(position, rotation)) return false;
    FrameWriter w(Op::Pose, 9);
    w.Int(view.viewID).Int(parentViewId);
    w.Float(position.x).Float(position.y).Float(position.z);
    w.Float(rotation.x).Float(rotation.y).Float(rotation.z).Float(rotation.w);
    SendFrame(w.Take(), roomwire::kPoseChannel);
    return true;
}

// Works in two passes: it first gathers the handlers on the view and checks the arguments against
// each schema, then calls them. One mismatch drops the message for the whole object, so it is
// never applied by some components and refused by others.
void RoomClient::DispatchRpc(const roomwire::RoomRpc& rpc) {
    NetworkView* view = FindView(rpc.viewId);
    if (!view) return Dropped("\"" + rpc.name + "\" for unknown view " + std::to_string(rpc.viewId) + " dropped");
    // The Ref is tested before the Handler pointer is used, because the pointer leads into the
    // component and dies with it. A handler may therefore destroy a component that is still to be
    // called.
    std::vector<std::pair<Ref<NetworkCallbacksComponent>, const NetworkCallbacksComponent::Handler*>> targets;
    for (auto* c : view->GetComponents<NetworkCallbacksComponent>())
        if (const auto* h = c->FindHandler(rpc.name)) {
            if (!MatchesSchema(rpc.args, h->schema)) return Dropped("\"" + rpc.name + "\" with wrong arguments dropped");
            targets.emplace_back(c, h);
        }
    if (targets.empty()) return Dropped("\"" + rpc.name + "\" has no handler on view " + std::to_string(rpc.viewId));
    // Taken once before the calls, so all handlers see the same sender record even if one of them
    // changes the room.
    RoomMessageInfo info{PlayerRecord(rpc.sender), view};
    Runtime::Scope current(*_rt);
    for (auto& [ref, h] : targets) {
        NetworkCallbacksComponent* c = ref.get();
        if (!c) continue;
        RoomHandler fn = h->fn;  // a handler may register again and replace itself
        _rt->Guard(c, rpc.name.c_str(), [&] { fn(rpc.args, info); });
    }
}

// ---- the pump ---------------------------------------------------------------------------------

template <class F> void RoomClient::Dispatch(const char* name, F&& f) {
    NetworkCallbacksComponent::DispatchAll(*_rt, name, std::forward<F>(f));
}

void RoomClient::Pump() {
    if (_transport) {
        // Polled even while a scene loads: ENet answers the server only when serviced, and a long
        // load would otherwise look like a lost connection. What arrives waits in _queue in its
        // order.
        _polled.clear();
        _transport->Poll(_polled, 0);
        for (auto& e : _polled) _queue.push_back(std::move(e));
    }
    if (_holding) {
        // Released at the first pump after the scene is built: its Starts ran earlier in this frame.
        if (_load && !_load->isDone) return;
        _holding = false;
        _load.reset();
    }
    // _holding is tested again for each event because a callback may call LoadLevel; the rest then
    // waits for the new scene.
    while (!_queue.empty() && !_holding) {
        // Moved out before it is handled, as a handler may add to the queue, for instance by
        // calling Disconnect.
        TransportEvent ev = std::move(_queue.front());
        _queue.pop_front();
        HandleEvent(ev);
    }
}

// Waits up to maxMs for traffic and only queues it; the next Pump does the handling. True says
// that there is a transport, not that anything arrived.
bool RoomClient::WaitForActivity(int maxMs) {
    if (!_transport) return false;
    _polled.clear();
    _transport->Poll(_polled, maxMs);
    for (auto& e : _polled) _queue.push_back(std::move(e));
    return true;
}

void RoomClient::HandleEvent(TransportEvent& ev) {
    switch (ev.kind) {
    case TransportEvent::Kind::Connected:
        _state = RoomClientState::Connected;
        // The link is up but no request is accepted yet: the server must first answer this
        // protocol number with Welcome.
        SendFrame(FrameWriter(Op::Hello, 1).Int(roomwire::kProtocol).Take());
        break;
    case TransportEvent::Kind::Disconnected:
        if (ev.channel != kLocalEnd) OnConnectionEnded(ev.cause);
        else Dispatch("OnDisconnected", [&](NetworkCallbacksComponent& c) { c.OnDisconnected(ev.cause); });
        break;
    case TransportEvent::Kind::Received: {
        auto f = roomwire::DecodeFrame(ev.bytes);
        if (!f) return Dropped("malformed packet dropped");
        // The pose channel carries nothing but poses; any other frame on it is ignored, so room
        // changes cannot come in by that way.
        if (ev.channel == roomwire::kPoseChannel) {
            if (f->op() == Op::PoseRelay) HandlePose(*f);
            return;
        }
        HandleFrame(*f);
        break;
    }
    }
}

// Everything is reset before the callback, so a listener may reconnect from OnDisconnected; with
// the old transport still in place ConnectUsingSettings would refuse.
void RoomClient::OnConnectionEnded(DisconnectCause cause) {
    _transport.reset();
    ResetRoom();
    _state = RoomClientState::Disconnected;
    _cause = cause;
    Dispatch("OnDisconnected", [&](NetworkCallbacksComponent& c) { c.OnDisconnected(cause); });
}

// Shared by leaving a room and losing the connection. It leaves _state to the caller, since the
// first ends in ConnectedAndReady and the second in Disconnected.
void RoomClient::ResetRoom() {
    DestroyObjectsOf(0);
    _roomName.clear();
    _members.clear();
    _localActor = 0;
    _masterActor = 0;
    _inLobby = false;
    _roomList.clear();
}

// Reads the whole frame into locals first, so a malformed one leaves the present state as it was.
void RoomClient::HandleJoined(const Frame& f) {
    std::string room;
    int32_t local = 0, master = 0;
    const msgpack::object* list = f.At(3);
    if (!f.Text(0, room, 4 * RoomLimits::kMaxRoomNameBytes) || !f.Int(1, local) || !f.Int(2, master) || !list ||
        list->type != msgpack::type::ARRAY)
        return Dropped("malformed room entry dropped");
    std::vector<Member> members;
    for (uint32_t i = 0; i < list->via.array.size; ++i) {
        const auto& e = list->via.array.ptr[i];
        // An entry must be a pair of number and text: [4, "Kai"] is taken, while [4] and ["4",
        // "Kai"] give an empty or wrongly typed value and refuse the whole frame.
        auto actor = e.type == msgpack::type::ARRAY && e.via.array.size == 2 ? roomwire::ToValue(e.via.array.ptr[0]) : std::nullopt;
        auto nick = e.type == msgpack::type::ARRAY && e.via.array.size == 2 ? roomwire::ToValue(e.via.array.ptr[1]) : std::nullopt;
        if (!actor || !nick || !std::holds_alternative<int32_t>(*actor) || !std::holds_alternative<std::string>(*nick))
            return Dropped("malformed room entry dropped");
        members.push_back({std::get<int32_t>(*actor), std::get<std::string>(*nick)});
    }
    _roomName = room;
    _members = std::move(members);
    _localActor = local;
    _masterActor = master;
    // Starts at 1 for each room; the objects of the previous one were destroyed when it was reset.
    _nextObjectView = 1;
    _inLobby = false;
    _roomList.clear();
    // Set before the callback so that listeners can create objects and send messages from
    // OnJoinedRoom.
    _state = RoomClientState::InRoom;
    Dispatch("OnJoinedRoom", [](NetworkCallbacksComponent& c) { c.OnJoinedRoom(); });
}

// Bad or late poses are skipped without a log line, since a newer one replaces them soon.
void RoomClient::HandlePose(const Frame& f) {
    int32_t sender = 0, view = 0, parent = 0;
    float p[7];
    bool ok = f.Int(0, sender) && f.Int(1, view) && f.Int(2, parent);
    for (uint32_t i = 0; ok && i < 7; ++i) ok = f.Float(3 + i, p[i]);
    if (!ok || !InRoom()) return;
    NetworkView* v = FindView(view);
    // Only the view's present owner may move it, so a pose still under way from a former owner has
    // no effect.
    if (!v || v->ownerActorNumber() != sender || !v->onPoseReceived) return;
    Runtime::Scope current(*_rt);
    _rt->Guard(v, "onPoseReceived", [&] { v->onPoseReceived(parent, Vector3(p[0], p[1], p[2]), Quaternion(p[3], p[4], p[5], p[6])); });
}

void RoomClient::HandleFrame(const Frame& f) {
    switch (f.op()) {
    case Op::Welcome:
        _state = RoomClientState::ConnectedAndReady;
        Dispatch("OnConnectedToServer", [](NetworkCallbacksComponent& c) { c.OnConnectedToServer(); });
        break;
    case Op::RoomList: {
        bool full = false;
        const msgpack::object* list = f.At(1);
        if (!f.Bool(0, full) || !list || list->type != msgpack::type::ARRAY) return Dropped("malformed room list dropped");
        std::vector<RoomListEntry> changes;
        for (uint32_t i = 0; i < list->via.array.size; ++i) {
            const auto& e = list->via.array.ptr[i];
            if (e.type != msgpack::type::ARRAY || e.via.array.size != 4) return Dropped("malformed room list dropped");
            auto name = roomwire::ToValue(e.via.array.ptr[0]);
            auto players = roomwire::ToValue(e.via.array.ptr[1]);
            auto max = roomwire::ToValue(e.via.array.ptr[2]);
            auto removed = roomwire::ToValue(e.via.array.ptr[3]);
            if (!name || !players || !max || !removed || !std::holds_alternative<std::string>(*name) ||
                !std::holds_alternative<int32_t>(*players) || !std::holds_alternative<int32_t>(*max) ||
                !std::holds_alternative<bool>(*removed))
                return Dropped("malformed room list dropped");
            changes.push_back({std::get<std::string>(*name), std::get<int32_t>(*players), std::get<int32_t>(*max),
                               std::get<bool>(*removed)});
        }
        // A list can still be under way after LeaveLobby or after joining a room; it must not fill
        // the cleared list again.
        if (!_inLobby) return;
        if (full) _roomList.clear();
        // Merges by name: a removed room is erased, a known one replaced, a new one appended. With
        // A and B listed, the changes "B removed" and "C" leave A and C. Listeners receive the
        // changes, not the merged list.
        for (const auto& c : changes) {
            auto it = std::find_if(_roomList.begin(), _roomList.end(), [&](const RoomListEntry& r) { return r.name == c.name; });
            if (c.removedFromList) {
                if (it != _roomList.end()) _roomList.erase(it);
            } else if (it != _roomList.end()) {
                *it = c;
            } else {
                _roomList.push_back(c);
            }
        }
        Dispatch("OnRoomListUpdate", [&](NetworkCallbacksComponent& c) { c.OnRoomListUpdate(changes); });
        break;
    }
    case Op::CreateFailed:
    case Op::JoinFailed: {
        int32_t code = 0;
        std::string message;
        if (!f.Int(0, code) || !f.Text(1, message, 256)) return Dropped("malformed refusal dropped");
        if (f.op() == Op::CreateFailed)
            Dispatch("OnCreateRoomFailed", [&](NetworkCallbacksComponent& c) { c.OnCreateRoomFailed(code, message); });
        else
            Dispatch("OnJoinRoomFailed", [&](NetworkCallbacksComponent& c) { c.OnJoinRoomFailed(code, message); });
        break;
    }
    case Op::Joined: HandleJoined(f); break;
    case Op::Left:
        if (!InRoom()) return;
        ResetRoom();
        _state = RoomClientState::ConnectedAndReady;
        Dispatch("OnLeftRoom", [](NetworkCallbacksComponent& c) { c.OnLeftRoom(); });
        break;
    case Op::PlayerEntered: {
        int32_t actor = 0;
        std::string nick;
        // A player already known, for instance from the Joined list, is not added or announced
        // twice.
        if (!InRoom() || !f.Int(0, actor) || !f.Text(1, nick, 4 * RoomLimits::kMaxNicknameBytes) || FindPlayer(actor)) return;
        _members.push_back({actor, nick});
        RoomPlayer p = PlayerRecord(actor);
        Dispatch("OnPlayerEnteredRoom", [&](NetworkCallbacksComponent& c) { c.OnPlayerEnteredRoom(p); });
        break;
    }
    case Op::PlayerLeft: {
        int32_t actor = 0;
        bool wasMaster = false;
        if (!InRoom() || !f.Int(0, actor) || !f.Bool(1, wasMaster) || !FindPlayer(actor)) return;
        // Taken before the member is erased, while the nickname can still be found.
        RoomPlayer p = PlayerRecord(actor);
        // The frame's word counts rather than _masterActor, so the callback is right about the
        // leaver whatever this client holds at that moment.
        p.isMaster = wasMaster;
        _members.erase(std::remove_if(_members.begin(), _members.end(), [&](const Member& m) { return m.actor == actor; }),
                       _members.end());
        // The leaver's objects are given up before listeners hear of it, so FindView no longer
        // returns their views in OnPlayerLeftRoom.
        DestroyObjectsOf(actor);
        Dispatch("OnPlayerLeftRoom", [&](NetworkCallbacksComponent& c) { c.OnPlayerLeftRoom(p); });
        break;
    }
    case Op::MasterSwitched: {
        int32_t actor = 0;
        // Only a known member can become master; a switch to anyone else is ignored and the old
        // master stays.
        if (!InRoom() || !f.Int(0, actor) || !FindPlayer(actor)) return;
        _masterActor = actor;
        RoomPlayer p = PlayerRecord(actor);
        Dispatch("OnMasterClientSwitched", [&](NetworkCallbacksComponent& c) { c.OnMasterClientSwitched(p); });
        break;
    }
    case Op::Rpc: {
        if (!InRoom()) return;
        auto rpc = roomwire::DecodeRpcRelay(f);
        if (!rpc) return Dropped("malformed room message dropped");
        DispatchRpc(*rpc);
        break;
    }
    case Op::Instantiated:
        if (InRoom()) HandleInstantiated(f);
        break;
    case Op::Refused: {
        int32_t code = 0;
        std::string message;
        if (!f.Int(0, code) || !f.Text(1, message, 256)) return Dropped("malformed refusal dropped");
        // Not a warning: a store that is refused is a fault of this game, whatever the level.
        Runtime::Scope current(*_rt);
        Log::Error("Room service: the server refused: " + message);
        break;
    }
    // Unknown ops are passed over without ending the connection.
    default: break;
    }
}

}  // namespace engine
