/*
 * Records what a room client's callbacks deliver as lines of text, and builds the objects that do
 * the recording. Each line starts with the probe's label, so several probes can share one log and
 * still be told apart.
 */
#include "RoomProbe.h"

#include <algorithm>

#include "engine/net/rooms/RoomClient.h"

namespace test {

bool ProbeLines::Has(const std::string& line) const { return IndexOf(line) >= 0; }

int ProbeLines::IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// Uses the runtime that owns the object, not the current one, so clients in one process keep
// separate logs.
void RoomProbe::Write(const std::string& s) { Lines(gameObject()->runtime()).lines.push_back(label + ": " + s); }

void RoomProbe::Awake() {
    auto* view = networkView();
    // View ids below kViewsPerActor are not logged, nor is a probe without a view.
    if (view && view->viewID >= engine::RoomLimits::kViewsPerActor) Write("created " + std::to_string(view->viewID));
    // The declared Int argument is what lets the handler read a[0] as int32_t.
    RegisterHandler("Note", {engine::RoomArgType::Int}, [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
        Write("note " + std::to_string(std::get<int32_t>(a[0])) + " from " + info.sender.nickName);
    });
}

void RoomProbe::Start() { Write("start"); }

engine::GameObject* MakeProbeObject(int viewId, const std::string& label) {
    auto* go = engine::GameObject::Create(label);
    // The view is added before the probe, whose Awake looks for it.
    go->AddComponent<engine::NetworkView>()->viewID = viewId;
    go->AddComponent<RoomProbe>()->label = label;
    return go;
}

void RegisterNetBox(engine::Runtime& rt) {
    rt.assets().AddTemplate("NetBox", [] {
        auto* go = engine::GameObject::Create("NetBox");
        go->AddComponent<engine::NetworkView>();
        go->AddComponent<RoomProbe>()->label = "box";
        return go;
    });
    // Registering the template is not enough; network creation is allowed separately, under the
    // same name.
    engine::RoomClient::Of(rt).AllowNetworkTemplate("NetBox");
}

}  // namespace test
