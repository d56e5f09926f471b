#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/economy/cloud/IServiceListener.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RoomClient;
class TextLabel;
}  // namespace engine

class ProhibitedWordFilter;

// The menu's way into a room: the account and ban checks, the connection, naming and creating
// a room or joining one by name or from the paged list, then the room scene through the service.
class MultiPlayerConnectManager : public engine::NetworkCallbacksComponent, public Cloud::IServiceListener {
public:
    static constexpr size_t MaxRoomNameLength = 18;
    static constexpr const char* kRoomScene = "MPscene";

    engine::Ref<engine::TextLabel> setupMultiplayerHeaderText;
    engine::Ref<engine::TextLabel> startMpButtonText;
    engine::Ref<engine::TextLabel> bottomMessageText;
    engine::Ref<engine::Button> startMpButton;
    engine::Ref<engine::Button> createRoomButton;
    // The hidden room's create button: locked and unlocked with the public one, so a second
    // create cannot start while the first is under way.
    engine::Ref<engine::Button> createHiddenRoomButton;
    engine::Ref<engine::Button> joinRoomButton;
    engine::Ref<engine::Button> openRoomListButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::InputField> roomNameInputField;
    engine::Ref<engine::InputField> usernameInputField;
    engine::Ref<engine::GameObject> mpSetupCanvas;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> roomListPanel;
    engine::Ref<engine::GameObject> banLoader;
    std::vector<engine::Ref<engine::GameObject>> roomUnitUI;
    // The word filter's stems; the scene fills them from the one shared list.
    std::vector<std::string> _prohibitedWords;
    float _carouselDelay = 10;

    void Start() override;
    void OnDestroy() override;

    void OnStartMpButtonClicked();
    void CreateRoom(bool isVisible);
    void JoinRoom();
    void OpenRoomList();
    void CloseRoomList();
    void JoinRoomByName(const std::string& name);
    void CheckInputFields(const std::string& text);
    void LockButtons();
    void UnlockButtons();
    void RefreshRoomUI();
    engine::Routine CarouselRoutine();

    void OnGetBanStatusSuccess(bool isBanned) override;
    void OnGetBanStatusFailed(const std::string& msg) override;
    void OnGetLoginValidationSuccess(bool valid) override;
    void OnGetLoginValidationFailed(const std::string& msg) override;
    void OnUserNotFound() override;
    void OnPasswordIncorrect() override;

    void OnConnectedToServer() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnRoomListUpdate(const std::vector<engine::RoomListEntry>& changes) override;
    void OnDisconnected(engine::DisconnectCause cause) override;

    bool connected() const { return _connected; }
    bool isMpRoomLoading() const { return _isMpRoomLoading; }
    int32_t currentRoomOffset() const { return _currentRoomOffset; }
    const std::map<std::string, engine::RoomListEntry>& cachedRoomList() const { return _cachedRoomList; }

private:
    // The start button usable again with a message under it.
    void ShowPlayAgain(const char* message);
    void SetHeader(const std::string& text);
    void ShowError(const std::string& detail);
    engine::RoomClient& Client() const;
    const ProhibitedWordFilter& Filter();

    bool _connected = false;
    bool _updateButtons = true;
    bool _isMpRoomLoading = false;
    // The start button shows "Wait..." for a request of this component.
    bool _waiting = false;
    std::map<std::string, engine::RoomListEntry> _cachedRoomList;
    int32_t _currentRoomOffset = 0;
    engine::Routine _carouselCoroutine;
    std::shared_ptr<ProhibitedWordFilter> _filter;
};
