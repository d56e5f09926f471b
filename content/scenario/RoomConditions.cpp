#include "content/scenario/RoomConditions.h"

#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomLinks.h"

namespace content {

namespace {

bool Shows(const std::string& text) {
    for (auto* label : engine::FindObjectsOfType<engine::TextLabel>())
        if (label->text() == text) return true;
    for (auto* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->text() == text) return true;
    return false;
}

bool Rides(const std::string& nick) {
    auto* train = engine::FindObjectOfType<RoomLinks::IRoomTrainRoot>();
    engine::Transform* root = train ? train->TrainRoot() : nullptr;
    if (!root) return false;
    for (auto* a : engine::FindObjectsOfType<Multiplayer::MultiPlayerFpc>())
        if (a->myNetworkView && a->myNetworkView->owner().nickName == nick) return a->transform()->parent() == root;
    return false;
}

bool IsAdmin() {
    auto* sync = engine::FindObjectOfType<MultiPlayerGlobalSync>();
    return sync && sync->minePlayerAdmin;
}

}  // namespace

bool RoomCondition(const std::string& cond, bool& value) {
    auto& client = engine::RoomClient::Current();
    std::istringstream in(cond);
    std::string what, op;
    in >> what;
    const std::string rest = cond.size() > what.size() ? cond.substr(what.size() + 1) : std::string();
    if (cond == "in-room") {
        value = client.InRoom();
    } else if (what == "players") {
        int n = 0;
        in >> op >> n;
        if (op != ">=") return false;
        value = client.InRoom() && static_cast<int>(client.players().size()) >= n;
    } else if (cond == "admin") {
        value = IsAdmin();
    } else if (cond == "not-admin") {
        value = !IsAdmin();
    } else if (what == "scene") {
        value = engine::Runtime::Current().sceneManager().GetActiveScene().name == rest;
    } else if (what == "shows") {
        value = Shows(rest);
    } else if (what == "rides") {
        value = Rides(rest);
    } else {
        return false;
    }
    return true;
}

}  // namespace content
