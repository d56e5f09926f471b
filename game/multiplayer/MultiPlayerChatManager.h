#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/RoomLinks.h"
#include "engine/text/Regex.h"
#include "game/multiplayer/ProhibitedWords.h"

class MultiPlayerGlobalSync;

namespace engine {
class InputField;
class TextLabel;
class NetworkView;
}  // namespace engine

// The room chat: typed lines for everybody with the admin's marked, the admin's notices as
// English keys localised by each receiver, and the local entry and leave lines. The chat label
// renders markup, so every received text is cleaned here as its sender should have cleaned it.
class MultiPlayerChatManager : public engine::NetworkCallbacksComponent, public RoomLinks::IRoomChatNotices {
public:
    static constexpr size_t kMaxLineLength = 120;

    engine::Ref<engine::InputField> chatInput;
    engine::Ref<engine::TextLabel> chatContent;
    // Shown over the input field once the admin muted this player.
    engine::Ref<engine::TextLabel> mutedNotice;
    // Whose lines to drop: players the admin muted.
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    int32_t maximumMessages = 6;
    std::string adminPrefix = "[ADMIN]";
    engine::Color defaultNameColor{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Color adminNameColor{1.0f, 0.2f, 0.2f, 1.0f};
    engine::Color messageColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color systemMessageColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) override;
    void OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) override;

    void SubmitChat();
    // This player was muted: the field takes no more lines and says why.
    void LockInput();
    bool inputLocked() const { return _locked; }
    std::string FilterMessageText(const std::string& text) const;
    void SendChat(const std::string& msg);
    void SystemMessage(const std::string& msg);
    void SystemMessagePlayerControl(const std::string& msg, const std::string& player2) override;

    void RPC_AddNewMessage(const std::string& senderName, const std::string& msg, bool isAdmin);
    void RPC_SystemMessage(const std::string& targetPlayerName, const std::string& msg);
    void RPC_SystemMessagePlayerControl(const std::string& player1, const std::string& msg, const std::string& player2);
    void UpdateChatContent(const std::string& line);

    const std::vector<std::string>& messages() const { return _messages; }
    // Six upper-case hex digits of a colour's red, green and blue.
    static std::string Hex(const engine::Color& c);
    // The English keys that may travel as notices.
    static bool IsNoticeKey(const std::string& key);
    static bool IsPlayerControlKey(const std::string& key);

private:
    bool InRoom() const;
    void FillProhibitedWords();
    static std::string WithoutMarkup(const std::string& text);

    engine::Ref<engine::NetworkView> _networkView;
    bool _locked = false;
    std::vector<std::string> _messages;
    std::array<std::string, ProhibitedWords::kCount> _prohibitedWordsInChat;
    std::vector<engine::Regex> _patterns;
};
