/*
 * Answers a script's questions about the lobby and the room by looking through the objects of the
 * current runtime and its room client. Nothing is kept between calls, so each answer holds for the
 * moment of asking, and the caller must have a runtime scope open. Objects that are absent give a
 * plain no, which lets a condition be asked in any scene.
 */
#include "content/scenario/RoomConditions.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SO/TrainData.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/multiplayer/RoomLinks.h"

namespace content {

namespace {

// Compares whole texts, so a label reading "Room 12" does not answer for "Room 1".
bool Shows(const std::string& text) {
    for (auto* label : engine::FindObjectsOfType<engine::TextLabel>())
        if (label->text() == text) return true;
    for (auto* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->text() == text) return true;
    return false;
}

// An avatar without a network view yet is passed over. If two players share a nick, the first one
// found answers.
Multiplayer::MultiPlayerFpc* AvatarOf(const std::string& nick) {
    for (auto* a : engine::FindObjectsOfType<Multiplayer::MultiPlayerFpc>())
        if (a->myNetworkView && a->myNetworkView->owner().nickName == nick) return a;
    return nullptr;
}

// Riding means being a direct child of the train's root; an avatar parented deeper in the train
// does not count.
bool Rides(const std::string& nick) {
    auto* train = engine::FindObjectOfType<RoomLinks::IRoomTrainRoot>();
    engine::Transform* root = train ? train->TrainRoot() : nullptr;
    auto* avatar = AvatarOf(nick);
    return root && avatar && avatar->transform()->parent() == root;
}

bool ChatContains(const std::string& text) {
    auto* chat = engine::FindObjectOfType<MultiPlayerChatManager>();
    return chat && chat->chatContent && chat->chatContent->text().find(text) != std::string::npos;
}

bool IsAdmin() {
    auto* sync = engine::FindObjectOfType<MultiPlayerGlobalSync>();
    return sync && sync->minePlayerAdmin;
}

}  // namespace

// The result tells only whether the words were understood; the answer itself goes into value. A
// script is checked through this too, so a known condition must return true even when no room
// exists.
bool RoomCondition(const std::string& cond, bool& value) {
    auto& client = engine::RoomClient::Current();
    std::istringstream in(cond);
    std::string what, op;
    in >> what;
    // Everything after the first word and its one separator, inner spaces kept: "shows Next stop"
    // leaves "Next stop".
    const std::string rest = cond.size() > what.size() ? cond.substr(what.size() + 1) : std::string();
    if (cond == "in-room") {
        value = client.InRoom();
    } else if (what == "players") {
        int n = 0;
        in >> op >> n;
        // Refused rather than answered, so "players > 2" is reported as an unknown condition.
        if (op != ">=") return false;
        value = client.InRoom() && static_cast<int>(client.players().size()) >= n;
    } else if (cond == "admin") {
        value = IsAdmin();
    } else if (cond == "not-admin") {
        // The plain opposite of admin, hence also true where no sync object exists, as before a
        // room is loaded.
        value = !IsAdmin();
    } else if (what == "scene") {
        value = engine::Runtime::Current().sceneManager().GetActiveScene().name == rest;
    } else if (what == "shows") {
        value = Shows(rest);
    } else if (what == "rides") {
        value = Rides(rest);
    } else if (what == "avatar") {
        value = AvatarOf(rest) != nullptr;
    } else if (cond == "room-loaded") {
        // The shared train and route have reached this client: they arrive apart from the
        // avatars, in whatever order the network brings them.
        auto* receiver = engine::FindObjectOfType<MultiPlayerTrainReceiver>();
        auto* chunks = engine::FindObjectOfType<MultiPlayerChunkGenerator>();
        value = client.InRoom() && receiver && receiver->GetTrainCurrentHolder() && chunks && chunks->loadedChunk();
    } else if (what == "chat-contains") {
        // An empty text would be found in any panel, so it is answered with no.
        value = !rest.empty() && ChatContains(rest);
    } else {
        return false;
    }
    return true;
}

// Without a receiver both outputs keep what the caller put in them.
bool RoomTrainSpeed(float& speed, int& displayed) {
    auto* receiver = engine::FindObjectOfType<MultiPlayerTrainReceiver>();
    if (!receiver) return false;
    speed = receiver->GetTrainSpeed();
    displayed = receiver->GetDisplaySpeed();
    return true;
}

std::string RoomStatus() {
    auto& client = engine::RoomClient::Current();
    auto* receiver = engine::FindObjectOfType<MultiPlayerTrainReceiver>();
    auto* chunks = engine::FindObjectOfType<MultiPlayerChunkGenerator>();
    auto* train = engine::FindObjectOfType<RoomLinks::IRoomTrainRoot>();
    if (!client.InRoom() || !receiver || !chunks) return {};
    const SO::TrainData* shown = receiver->GetTrainCurrentHolder();
    const engine::GameObject* chunk = chunks->loadedChunk();
    engine::Transform* root = train ? train->TrainRoot() : nullptr;
    char z[32];
    // Rounded to a whole unit, so -123.6 prints as -124; without a train root it prints 0.
    std::snprintf(z, sizeof z, "%.0f", root ? root->position().z : 0.0f);
    return "room " + client.roomName() + ", train " + (shown ? shown->name : std::string("none")) +
           ", chunk " + (chunk ? chunk->name() : std::string("none")) + " (generation " +
           std::to_string(chunks->currentGeneration()) + "), train z " + z;
}

}  // namespace content
