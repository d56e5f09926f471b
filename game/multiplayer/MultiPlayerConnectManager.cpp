/*
 * Takes a player from the main menu into a room. One start button leads through the steps: an
 * internet check, ban status, log-in validation and the connection, each begun by the success
 * callback of the one before; once connected, the next press opens the set-up page, where a room
 * is created, joined by name or picked from a list. Joining ends in loading the room scene.
 * _connected decides what the start button does, _waiting marks an attempt still without an
 * answer, and _updateButtons is false while a room request is pending.
 */
#include "game/multiplayer/MultiPlayerConnectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/cloud/Service.h"
#include "game/multiplayer/MultiPlayerRoomUnitUI.h"
#include "game/multiplayer/ProhibitedWordFilter.h"
#include "game/multiplayer/RoomNameRules.h"

using Text = Localization::Localization;

namespace {

constexpr int kRoomPlayerLimit = 20;
// The lobby keeps its peer and keep-alive long: a player may sit on the set-up page for minutes.
constexpr int kPeerTimeoutMs = 180000;

// The text passed in is a localisation key, so changing its wording also changes what is looked
// up.
void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& key) {
    if (label) label->SetText(Text::GetLocalizedText(key));
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool v) {
    if (b) b->SetInteractable(v);
}

}  // namespace

// The client belongs to the runtime, not to this component, so it may already be connected when
// the menu opens again.
engine::RoomClient& MultiPlayerConnectManager::Client() const {
    return engine::RoomClient::Of(gameObject()->runtime());
}

void MultiPlayerConnectManager::Start() {
    if (startMpButton) startMpButton->onClick.AddListener([this] { OnStartMpButtonClicked(); }, this);
    if (joinRoomButton) joinRoomButton->onClick.AddListener([this] { JoinRoom(); }, this);
    if (openRoomListButton) openRoomListButton->onClick.AddListener([this] { OpenRoomList(); }, this);
    // Both fields share one handler, which ignores the text it is given and reads the two fields
    // itself.
    for (auto* field : {roomNameInputField.get(), usernameInputField.get()})
        if (field) field->onValueChanged.AddListener([this](const std::string& t) { CheckInputFields(t); }, this);
}

// Leaving the menu closes the connection, except on the way into a room, where the loaded scene
// goes on using it.
void MultiPlayerConnectManager::OnDestroy() {
    if (!_isMpRoomLoading && Client().IsConnected()) Client().Disconnect();
}

// Built at the first name check and kept for later ones.
const ProhibitedWordFilter& MultiPlayerConnectManager::Filter() {
    if (!_filter) _filter = std::make_shared<ProhibitedWordFilter>(_prohibitedWords);
    return *_filter;
}

void MultiPlayerConnectManager::SetHeader(const std::string& text) {
    if (setupMultiplayerHeaderText) setupMultiplayerHeaderText->SetText(text);
}

// Only the prefix is localised; the detail is shown as it comes, which for failed requests is the
// service's own message.
void MultiPlayerConnectManager::ShowError(const std::string& detail) {
    SetHeader(Text::GetLocalizedText("Error: ") + detail);
}

// The common end of a failed attempt. It clears _waiting and gives the button back; a failure path
// that skipped this would leave the player on a disabled "Wait...".
void MultiPlayerConnectManager::ShowPlayAgain(const char* message) {
    _waiting = false;
    SetLabel(startMpButtonText, "PLAY");
    SetLabel(bottomMessageText, message);
    SetInteractable(startMpButton, true);
}

void MultiPlayerConnectManager::OnStartMpButtonClicked() {
    if (!Cloud::Service::IsInternetAvailable()) {
        SetLabel(bottomMessageText, "Network error, try multiplayer later");
        // Forgetting the connection here sends the next press through the ban and log-in checks
        // again.
        _connected = false;
        return;
    }
    // Second stage of the same button. The name comes from the account and the field is read-only,
    // so the nickname used in the room is the account's.
    if (_connected) {
        if (mpSetupCanvas) mpSetupCanvas->SetActive(true);
        const std::string name = Cloud::Service::GetUsername();
        if (usernameInputField) {
            usernameInputField->readOnly = true;
            usernameInputField->SetText(name);
        }
        Client().NickName = name;
        return;
    }
    _waiting = true;
    SetLabel(startMpButtonText, "Wait...");
    // Disabled until an answer arrives, so that a second press cannot start the chain of checks
    // twice.
    SetInteractable(startMpButton, false);
    Cloud::Service::StartGetBanStatus(this);
}

// A banned player ends here: banLoader is shown and the button stays disabled. Others go on only
// with a saved log-in, as there is nothing to validate without one.
void MultiPlayerConnectManager::OnGetBanStatusSuccess(bool isBanned) {
    if (isBanned) {
        _waiting = false;
        if (banLoader) banLoader->SetActive(true);
        return;
    }
    if (Cloud::Service::IsLocalLoginSaved()) {
        Cloud::Service::StartGetLoginValidation(this);
        return;
    }
    ShowPlayAgain("First, log in to your VellmorID");
}

// A connection attempt is started only from the Disconnected state. In a state between that and
// ready nothing is done, since OnConnectedToServer or OnDisconnected will move the button on.
void MultiPlayerConnectManager::OnGetLoginValidationSuccess(bool valid) {
    if (valid) {
        // Still connected from an earlier visit: no callback would come to move the button on.
        if (Client().IsConnectedAndReady()) OnConnectedToServer();
        else if (Client().state() == engine::RoomClientState::Disconnected && !Client().ConnectUsingSettings())
            ShowPlayAgain("Network error, try multiplayer later");
        return;
    }
    // The back end refuses some log-ins (a banned device among them) without a reason of its
    // own; the button must not stay on "Wait..." for those.
    if (_waiting) ShowPlayAgain("Access denied, try log in again");
}

void MultiPlayerConnectManager::OnGetBanStatusFailed(const std::string&) { ShowPlayAgain("Something went wrong"); }

void MultiPlayerConnectManager::OnGetLoginValidationFailed(const std::string&) {
    ShowPlayAgain("Something went wrong");
}

void MultiPlayerConnectManager::OnUserNotFound() { ShowPlayAgain("User not found, try log in again"); }

void MultiPlayerConnectManager::OnPasswordIncorrect() { ShowPlayAgain("Access denied, try log in again"); }

// Runs as a callback and also directly from the log-in check when the connection is still up, so
// it just sets values and may be repeated.
void MultiPlayerConnectManager::OnConnectedToServer() {
    Client().SetPeerTimeoutMs(kPeerTimeoutMs);
    Client().SetKeepAliveInBackground(true);
    _waiting = false;
    SetLabel(startMpButtonText, "Next");
    SetInteractable(startMpButton, true);
    _connected = true;
}

// Returns the whole menu to its starting state, whichever step was under way. The list's carousel
// is stopped and buttons locked by a pending request are released, as no answer to that request is
// to be expected now.
void MultiPlayerConnectManager::OnDisconnected(engine::DisconnectCause) {
    // A connection that never came up, or one lost on the set-up page: back to the start button.
    if (_isMpRoomLoading) return;
    _connected = false;
    if (mpSetupCanvas) mpSetupCanvas->SetActive(false);
    if (_carouselCoroutine.IsRunning()) StopRoutine(_carouselCoroutine);
    _updateButtons = true;
    UnlockButtons();
    ShowPlayAgain("Network error, try multiplayer later");
}

// Does nothing while a request is pending, otherwise typing would enable buttons that LockButtons
// has just disabled. The room buttons need both fields filled.
void MultiPlayerConnectManager::CheckInputFields(const std::string&) {
    if (!_updateButtons) return;
    const bool both = roomNameInputField && usernameInputField && !roomNameInputField->text().empty() &&
                      !usernameInputField->text().empty();
    SetInteractable(createRoomButton, both);
    SetInteractable(createHiddenRoomButton, both);
    SetInteractable(joinRoomButton, both);
}

// Called with _updateButtons set to false before a room request. The failure callbacks must undo
// both, or the page stays locked.
void MultiPlayerConnectManager::LockButtons() {
    for (auto* b : {&createRoomButton, &createHiddenRoomButton, &joinRoomButton, &openRoomListButton, &backButton})
        SetInteractable(*b, false);
}

void MultiPlayerConnectManager::UnlockButtons() {
    for (auto* b : {&createRoomButton, &createHiddenRoomButton, &joinRoomButton, &openRoomListButton, &backButton})
        SetInteractable(*b, true);
}

// A blank name is ignored silently and other refused names show their reason. These branches
// return before the lock, so the player can correct the name at once.
void MultiPlayerConnectManager::CreateRoom(bool isVisible) {
    const std::string name = roomNameInputField ? roomNameInputField->text() : std::string();
    const RoomNameRules::Verdict v = RoomNameRules::CheckNewName(name, Filter());
    switch (v) {
    case RoomNameRules::Verdict::Blank: return;
    case RoomNameRules::Verdict::Ok: break;
    case RoomNameRules::Verdict::Unacceptable:
        ShowError(RoomNameRules::Message(v));
        UnlockButtons();
        _updateButtons = true;
        return;
    default: ShowError(RoomNameRules::Message(v)); return;
    }
    // Lock and header are set before the request goes out, so that OnCreateRoomFailed finds them
    // in place and can replace them.
    _updateButtons = false;
    LockButtons();
    SetLabel(setupMultiplayerHeaderText, "Creating new room...");
    Client().CreateRoom(name, kRoomPlayerLimit, isVisible);
}

// An existing room's name is only measured, not put through CheckNewName, whose verdicts are for
// names about to be created.
void MultiPlayerConnectManager::JoinRoom() {
    const std::string name = roomNameInputField ? roomNameInputField->text() : std::string();
    if (RoomNameRules::Length(name) > RoomNameRules::kMaxJoinedNameLength) {
        ShowError(RoomNameRules::Message(RoomNameRules::Verdict::TooLong));
        return;
    }
    _updateButtons = false;
    LockButtons();
    Client().JoinRoom(name);
    SetLabel(setupMultiplayerHeaderText, "Loading...");
}

// The list is closed first, which stops the carousel and leaves the lobby. The name is set before
// the lock because changing the field can run CheckInputFields and enable the buttons again.
void MultiPlayerConnectManager::JoinRoomByName(const std::string& name) {
    CloseRoomList();
    if (roomNameInputField) roomNameInputField->SetText(name);
    _updateButtons = false;
    LockButtons();
    if (usernameInputField) Client().NickName = usernameInputField->text();
    Client().JoinRoom(name);
    SetLabel(setupMultiplayerHeaderText, "Loading...");
}

// The message is shown and the page released for another try; the typed name stays in the field.
void MultiPlayerConnectManager::OnCreateRoomFailed(int, const std::string& message) {
    ShowError(message);
    _updateButtons = true;
    UnlockButtons();
}

void MultiPlayerConnectManager::OnJoinRoomFailed(int, const std::string& message) {
    ShowError(message);
    _updateButtons = true;
    UnlockButtons();
}

void MultiPlayerConnectManager::OnJoinedRoom() {
    // Must be set before the scene loads: OnDestroy would otherwise drop the connection, and
    // OnDisconnected relies on it to leave the menu alone.
    _isMpRoomLoading = true;
    Client().LoadLevel(kRoomScene);
}

void MultiPlayerConnectManager::OpenRoomList() {
    if (mainMenuPanel) mainMenuPanel->SetActive(false);
    if (roomListPanel) roomListPanel->SetActive(true);
    // The lobby reports changes, which are merged into this cache, so rooms left from an earlier
    // visit must go before new reports arrive.
    _cachedRoomList.clear();
    _currentRoomOffset = 0;
    Client().JoinLobby();
    // Stopping the earlier routine keeps a single carousel running; two would turn the pages too
    // fast.
    if (_carouselCoroutine.IsRunning()) StopRoutine(_carouselCoroutine);
    _carouselCoroutine = StartRoutine(CarouselRoutine());
}

void MultiPlayerConnectManager::CloseRoomList() {
    if (mainMenuPanel) mainMenuPanel->SetActive(true);
    if (roomListPanel) roomListPanel->SetActive(false);
    if (_carouselCoroutine.IsRunning()) StopRoutine(_carouselCoroutine);
    Client().LeaveLobby();
}

void MultiPlayerConnectManager::OnRoomListUpdate(const std::vector<engine::RoomListEntry>& changes) {
    // The service lists only open, visible rooms; a full one stays until the next report.
    for (const auto& entry : changes) {
        // Keyed by name: a repeated report replaces the room's entry, and erasing a name that is
        // not there does nothing.
        if (!entry.removedFromList) _cachedRoomList[entry.name] = entry;
        else _cachedRoomList.erase(entry.name);
    }
    RefreshRoomUI();
}

// Fills the rows with the page that starts at _currentRoomOffset. With 4 rows, 10 rooms and an
// offset of 8, two rows are filled and the other two hidden.
void MultiPlayerConnectManager::RefreshRoomUI() {
    const int32_t count = static_cast<int32_t>(_cachedRoomList.size());
    if (count == 0) {
        for (auto& row : roomUnitUI)
            if (row) row->SetActive(false);
        return;
    }
    // The list may have shrunk since the page was turned; going back to 0 keeps the iterator from
    // being advanced past the end.
    if (_currentRoomOffset >= count) _currentRoomOffset = 0;
    auto it = _cachedRoomList.begin();
    std::advance(it, _currentRoomOffset);
    for (auto& row : roomUnitUI) {
        // A missing row uses up no room; the next row present shows it.
        if (!row) continue;
        if (it == _cachedRoomList.end()) {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        if (auto* unit = row->GetComponent<MultiPlayerRoomUnitUI>()) unit->ApplyRoomData(it->second);
        ++it;
    }
}

// Loops until StopRoutine ends it. The wait comes first, so the opening page gets its full time.
// With 4 rows and 10 rooms the offsets run 0, 4, 8 and then, as 12 is past the end, 0 again; if
// the rooms fit on one page, nothing turns.
engine::Routine MultiPlayerConnectManager::CarouselRoutine() {
    for (;;) {
        co_await engine::Seconds(_carouselDelay);
        const int32_t rows = static_cast<int32_t>(roomUnitUI.size());
        const int32_t count = static_cast<int32_t>(_cachedRoomList.size());
        if (rows > 0 && count > rows) {
            _currentRoomOffset += rows;
            if (_currentRoomOffset >= count) _currentRoomOffset = 0;
            RefreshRoomUI();
        }
    }
}
