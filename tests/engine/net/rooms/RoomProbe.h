#pragma once
// A listener that writes every callback and every "Note" message into its runtime's log of
// lines, so tests compare what each client saw and in which order.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "engine/net/rooms/NetworkView.h"

namespace test {

struct ProbeLines {
    std::vector<std::string> lines;
    bool Has(const std::string& line) const;
    // Index of the first line equal to `line`, or -1.
    int IndexOf(const std::string& line) const;
};

class RoomProbe : public engine::NetworkCallbacksComponent {
public:
    std::string label = "probe";

    void Awake() override;
    void Start() override;
    void OnConnectedToServer() override { Write("connected"); }
    void OnJoinedRoom() override { Write("joined"); }
    void OnLeftRoom() override { Write("left room"); }
    void OnCreateRoomFailed(int code, const std::string&) override { Write("create failed " + std::to_string(code)); }
    void OnJoinRoomFailed(int code, const std::string&) override { Write("join failed " + std::to_string(code)); }
    void OnPlayerEnteredRoom(engine::RoomPlayer p) override { Write("entered " + p.nickName); }
    void OnPlayerLeftRoom(engine::RoomPlayer p) override {
        Write("player left " + p.nickName + (p.isMaster ? " (master)" : ""));
    }
    void OnMasterClientSwitched(engine::RoomPlayer p) override { Write("master " + p.nickName); }
    void OnDisconnected(engine::DisconnectCause c) override {
        Write("disconnected " + std::string(engine::DisconnectCauseName(c)));
    }

    static ProbeLines& Lines(engine::Runtime& rt) { return rt.Get<ProbeLines>(); }

private:
    void Write(const std::string& s);
};

// A scene object with a fixed view id and a probe.
engine::GameObject* MakeProbeObject(int viewId, const std::string& label = "probe");
// Registers "NetBox" (a view and a probe) in the runtime and allows it for network creation.
void RegisterNetBox(engine::Runtime& rt);

}  // namespace test
