/*
 * Typed lines and notices leave through the three senders, which pass the client's nickname along
 * with the payload and do nothing outside a room. They come back in through the handlers set up in
 * Awake, which compare the claimed name with the message's sender before calling the matching RPC_
 * method. That method checks the content, wraps the cleaned text in colour tags and hands one
 * finished line to UpdateChatContent, which keeps the recent lines and rewrites the whole label.
 * The word patterns built in Start serve both directions, since a line is filtered on sending and
 * again on arrival.
 */
#include "game/multiplayer/MultiPlayerChatManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/text/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/ProhibitedWordFilter.h"
#include "game/multiplayer/RoomMessages.h"

using engine::RoomArgType;
using engine::RoomArgs;
using engine::RoomMessageInfo;
using engine::RoomMessageTarget;

namespace {

// A notice key has to be listed here before it can be shown: RPC_SystemMessage drops one that is
// not. Adding an entry means raising the array size too.
constexpr std::array<const char*, 4> kNoticeKeys = {"is selecting new train", "is selecting new custom train",
                                                    "is selecting new custom route", "is selecting default route"};
// The key is displayed between two names, so its translations must read as the middle of a
// sentence.
constexpr std::array<const char*, 3> kPlayerControlKeys = {"kicks out player", "mutes player",
                                                           "transfers admin rights to player"};

std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }

// Empty text counts as blank, because the loop then finds no character that is not a space.
bool IsBlank(std::string_view text) {
    for (char32_t c : engine::utf8::Decode(text)) {
        const bool space = c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
                           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
                           c == 0x205F || c == 0x3000;
        if (!space) return false;
    }
    return true;
}

}  // namespace

bool MultiPlayerChatManager::IsNoticeKey(const std::string& key) {
    for (const char* k : kNoticeKeys)
        if (key == k) return true;
    return false;
}

bool MultiPlayerChatManager::IsPlayerControlKey(const std::string& key) {
    for (const char* k : kPlayerControlKeys)
        if (key == k) return true;
    return false;
}

// Rounds each channel to the nearest step of 255: 0.2, 0.6, 1.0 gives 51, 153, 255 and so
// "3399FF".
std::string MultiPlayerChatManager::Hex(const engine::Color& c) {
    auto channel = [](float v) {
        const float scaled = std::nearbyint(v * 255.0f);
        // The clamp comes before the cast because converting a negative float to unsigned is
        // undefined, and a value above 255 would need a third hex digit and spoil the six-digit
        // form.
        return static_cast<unsigned>(scaled < 0 ? 0 : (scaled > 255 ? 255 : scaled));
    };
    // Six digits and the terminating zero take seven of these bytes.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}

void MultiPlayerChatManager::Awake() {
    RegisterHandler("RPC_AddNewMessage", {RoomArgType::Text, RoomArgType::Text, RoomArgType::Bool},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        const std::string& name = RoomMessages::Text(a, 0);
                        const bool isAdmin = RoomMessages::Bool(a, 2);
                        // The name and admin mark in the payload are only claims; a line is shown
                        // only if both agree with what the room reports about its sender.
                        if (name != info.sender.nickName || isAdmin != info.sender.isMaster) return;
                        // With no globalSync set, nobody counts as muted and the line goes on.
                        if (auto* sync = globalSync.get(); sync && sync->IsMuted(info.sender.actorNumber)) return;
                        RPC_AddNewMessage(name, RoomMessages::Text(a, 1), isAdmin);
                    });
    RegisterHandler("RPC_SystemMessage", {RoomArgType::Text, RoomArgType::Text},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        if (RoomMessages::Text(a, 0) != info.sender.nickName) return;
                        RPC_SystemMessage(RoomMessages::Text(a, 0), RoomMessages::Text(a, 1));
                    });
    RegisterHandler("RPC_SystemMessagePlayerControl", {RoomArgType::Text, RoomArgType::Text, RoomArgType::Text},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        if (RoomMessages::Text(a, 0) != info.sender.nickName) return;
                        // The other name is a nickname too, and no longer than one.
                        if (RoomMessages::Text(a, 2).size() > engine::RoomLimits::kMaxNicknameBytes) return;
                        RPC_SystemMessagePlayerControl(RoomMessages::Text(a, 0), RoomMessages::Text(a, 1),
                                                       RoomMessages::Text(a, 2));
                    });
}

void MultiPlayerChatManager::Start() {
    // The senders need this view; while it is unset they send nothing.
    _networkView = GetComponent<engine::NetworkView>();
    FillProhibitedWords();
    if (auto* content = chatContent.get()) content->SetText("");
}

void MultiPlayerChatManager::FillProhibitedWords() {
    const auto& stems = ProhibitedWords::Stems();
    // Clearing first lets the list be refilled without doubling the patterns.
    _patterns.clear();
    _patterns.reserve(stems.size());
    for (size_t i = 0; i < stems.size(); ++i) {
        // Stem and pattern share the index i. The array has a fixed size of
        // ProhibitedWords::kCount, so the stems must not outnumber it.
        _prohibitedWordsInChat[i] = stems[i];
        _patterns.emplace_back(ProhibitedWordFilter::PatternOf(stems[i]), engine::RegexCase::Insensitive);
    }
}

// Swaps angle brackets for look-alike letters that the label does not read as tags. Going byte by
// byte is sound in UTF-8, where the bytes of '<' and '>' never occur inside a longer character.
// Each bracket stays one character but grows from one byte to two, so "<" repeated three times
// becomes three characters in six bytes.
std::string MultiPlayerChatManager::WithoutMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '<') out += "\xCB\x82";       // U+02C2
        else if (c == '>') out += "\xCB\x83";  // U+02C3
        else out += c;
    }
    return out;
}

// Repairs the encoding, then neutralises brackets, then stars out matches. Each pattern works on
// the previous one's result, so later patterns see the asterisks already placed.
std::string MultiPlayerChatManager::FilterMessageText(const std::string& text) const {
    std::string result = WithoutMarkup(engine::utf8::MakeValid(text));
    for (const engine::Regex& pattern : _patterns) {
        auto replaced = pattern.ReplaceAll(result, [](std::string_view match) {
            return std::string(engine::utf8::Length(match), '*');
        });
        // A match that runs out of its limits stars nothing, but the line must not slip through
        // unfiltered either: the caller gets a line of the same length made of asterisks.
        if (!replaced.ok()) return std::string(engine::utf8::Length(result), '*');
        result = std::move(replaced.value);
    }
    return result;
}

bool MultiPlayerChatManager::InRoom() const { return engine::RoomClient::Of(gameObject()->runtime()).InRoom(); }

// The flag is set first and does not depend on the widgets, so SubmitChat refuses lines even if no
// field or notice is assigned. Nothing in this class sets it back.
void MultiPlayerChatManager::LockInput() {
    _locked = true;
    if (auto* input = chatInput.get()) {
        input->SetText("");
        input->interactable = false;
    }
    if (auto* notice = mutedNotice.get()) {
        notice->SetText(L("You are muted"));
        notice->gameObject()->SetActive(true);
    }
}

void MultiPlayerChatManager::SubmitChat() {
    engine::InputField* input = chatInput.get();
    if (!input || _locked) return;
    const std::string text = input->text();
    // Length is measured on the typed text, before filtering. A refused line stays in the field,
    // so the player can shorten it.
    if (IsBlank(text) || engine::utf8::Length(text) > kMaxLineLength) return;
    SendChat(FilterMessageText(text));
    input->SetText("");
}

// Sends the text as given, so the caller filters it first, as SubmitChat does. Nothing is written
// to the local label here.
void MultiPlayerChatManager::SendChat(const std::string& msg) {
    if (!InRoom()) return;
    auto& client = engine::RoomClient::Of(gameObject()->runtime());
    if (auto* view = _networkView.get())
        view->RPC("RPC_AddNewMessage", RoomMessageTarget::All, client.NickName, msg, client.isMasterClient());
}

// Takes a key from kNoticeKeys, not a translated sentence; other text is dropped on arrival.
void MultiPlayerChatManager::SystemMessage(const std::string& msg) {
    if (!InRoom()) return;
    auto& client = engine::RoomClient::Of(gameObject()->runtime());
    if (auto* view = _networkView.get()) view->RPC("RPC_SystemMessage", RoomMessageTarget::All, client.NickName, msg);
}

// Here msg must be one of kPlayerControlKeys, and player2 must fit the nickname byte limit the
// handler enforces.
void MultiPlayerChatManager::SystemMessagePlayerControl(const std::string& msg, const std::string& player2) {
    if (!InRoom()) return;
    auto& client = engine::RoomClient::Of(gameObject()->runtime());
    if (auto* view = _networkView.get())
        view->RPC("RPC_SystemMessagePlayerControl", RoomMessageTarget::All, client.NickName, msg, player2);
}

void MultiPlayerChatManager::RPC_AddNewMessage(const std::string& senderName, const std::string& msg, bool isAdmin) {
    // Cleaned again on arrival: a modified sender could skip its own filter.
    const std::string valid = engine::utf8::MakeValid(msg);
    // The line is dropped whole, not cut: 120 characters pass, 121 do not.
    if (IsBlank(valid) || engine::utf8::Length(valid) > kMaxLineLength) {
        engine::Log::Warning("Chat line dropped: blank or longer than 120 characters");
        return;
    }
    const std::string name = Hex(isAdmin ? adminNameColor : defaultNameColor);
    const std::string prefix = isAdmin ? "<b>" + adminPrefix + "</b> " : "";
    // Only the inserted texts are cleaned, since cleaning the joined string would disable the tags
    // added here. The message needs no separate WithoutMarkup because FilterMessageText includes
    // it.
    UpdateChatContent("<color=#" + name + ">" + prefix + WithoutMarkup(engine::utf8::MakeValid(senderName)) +
                      ":</color> <color=#" + Hex(messageColor) + ">" + FilterMessageText(valid) + "</color>");
}

void MultiPlayerChatManager::RPC_SystemMessage(const std::string& targetPlayerName, const std::string& msg) {
    // Checked before the lookup, so text chosen by a sender never reaches the localisation or the
    // label.
    if (!IsNoticeKey(msg)) {
        engine::Log::Warning("Chat notice with an unknown key dropped");
        return;
    }
    UpdateChatContent("<color=#" + Hex(systemMessageColor) + ">" +
                      WithoutMarkup(engine::utf8::MakeValid(targetPlayerName)) + " " + L(msg) + "</color>");
}

void MultiPlayerChatManager::RPC_SystemMessagePlayerControl(const std::string& player1, const std::string& msg,
                                                            const std::string& player2) {
    if (!IsPlayerControlKey(msg)) {
        engine::Log::Warning("Chat notice with an unknown key dropped");
        return;
    }
    UpdateChatContent("<color=#" + Hex(systemMessageColor) + ">" + WithoutMarkup(engine::utf8::MakeValid(player1)) +
                      " " + L(msg) + " " + WithoutMarkup(engine::utf8::MakeValid(player2)) + "</color>");
}

void MultiPlayerChatManager::OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) {
    // This key is not in kNoticeKeys because it is written straight to the local label and never
    // passes through RPC_SystemMessage.
    UpdateChatContent("<color=#" + Hex(systemMessageColor) + ">" + WithoutMarkup(newPlayer.nickName) + " " +
                      L("is joining to the game") + "</color>");
}

void MultiPlayerChatManager::OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) {
    UpdateChatContent("<color=#" + Hex(systemMessageColor) + ">" + WithoutMarkup(otherPlayer.nickName) + " " +
                      L("is leaving the game") + "</color>");
}

// Expects a finished line with its markup in place and names already cleaned; nothing is escaped
// here.
void MultiPlayerChatManager::UpdateChatContent(const std::string& line) {
    _messages.push_back(line);
    // With the default of 6, a seventh line pushes out the oldest. Zero keeps no lines, and a
    // negative maximum means no limit; testing the sign first keeps it from turning into a huge
    // size_t.
    while (maximumMessages >= 0 && _messages.size() > static_cast<size_t>(maximumMessages))
        _messages.erase(_messages.begin());
    std::string joined;
    for (size_t i = 0; i < _messages.size(); ++i) {
        if (i) joined += '\n';
        joined += _messages[i];
    }
    if (auto* content = chatContent.get()) content->SetText(joined);
}
