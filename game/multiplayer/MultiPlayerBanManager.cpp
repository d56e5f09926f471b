/*
 * Runs the room admin's player panel: it gathers the live avatars, splits them into pages as long
 * as the row list, and fills the rows for the current page. Enabling the panel, or a room event
 * while it is active, rebuilds the pages. Banning, muting and handing over admin rights first
 * check the global sync's admin flag, then act through its network view or the room client and
 * post a chat notice. A handover takes two calls, one to remember the player and ask, one to carry
 * it out.
 */
#include "game/multiplayer/MultiPlayerBanManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/BanManagerPlayerUnitUI.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomLinks.h"

using engine::RoomMessageTarget;

namespace {

engine::RoomClient& Client(const engine::Component& c) { return engine::RoomClient::Of(c.gameObject()->runtime()); }

// Destroy takes effect at the end of the frame; until then a lookup still returns the object.
bool Exists(const engine::Ref<Multiplayer::MultiPlayerFpc>& avatar) {
    auto* a = avatar.get();
    return a && !a->IsDestroyPending() && !a->gameObject()->IsDestroyPending();
}

}  // namespace

void MultiPlayerBanManager::Awake() {
    if (moveToNextPage) moveToNextPage->onClick.AddListener([this] { MoveToNextPage(); }, this);
    if (moveToPreviousPage) moveToPreviousPage->onClick.AddListener([this] { MoveToPreviousPage(); }, this);
    engine::Runtime& rt = gameObject()->runtime();
    _multiPlayerGlobalSync = rt.FindObjectOfType<MultiPlayerGlobalSync>(true);
    if (_multiPlayerGlobalSync) _mpgsNetworkView = _multiPlayerGlobalSync->GetComponent<engine::NetworkView>();
    _multiPlayerChatManager = rt.FindObjectOfType<RoomLinks::IRoomChatNotices>(true);
}

void MultiPlayerBanManager::OnEnable() { UpdatePlayers(); }

void MultiPlayerBanManager::OnPlayerEnteredRoom(engine::RoomPlayer) {
    // A hidden panel can skip this, since OnEnable rebuilds the list when it is shown again.
    if (isActiveAndEnabled()) UpdatePlayers();
}

void MultiPlayerBanManager::OnPlayerLeftRoom(engine::RoomPlayer) {
    if (isActiveAndEnabled()) UpdatePlayers();
}

void MultiPlayerBanManager::OnMasterClientSwitched(engine::RoomPlayer) {
    if (isActiveAndEnabled()) UpdatePlayers();
    // The client that is now master keeps its windows; the others lose the confirmation and the
    // admin-only interface.
    if (Client(*this).isMasterClient()) return;
    if (areYouSureWindow) areYouSureWindow->SetActive(false);
    for (auto& ui : uiMustBeClosedOnAdminRightsLost)
        if (ui) ui->SetActive(false);
}

std::vector<Multiplayer::MultiPlayerFpc*> MultiPlayerBanManager::GetAllPlayersInRoom() const {
    std::vector<Multiplayer::MultiPlayerFpc*> out;
    for (auto* a : gameObject()->runtime().FindObjectsOfType<Multiplayer::MultiPlayerFpc>())
        if (Exists(engine::Ref<Multiplayer::MultiPlayerFpc>(a))) out.push_back(a);
    return out;
}

void MultiPlayerBanManager::UpdatePlayers() {
    const std::vector<Multiplayer::MultiPlayerFpc*> avatars = GetAllPlayersInRoom();
    const int rows = static_cast<int>(playerUnits.size());
    // The row count is a divisor below, so zero must stop here. The pages and the index then stay
    // as they were.
    if (avatars.empty() || rows == 0) return;
    // Rounded up so that a partly filled last page counts: 9 avatars over 4 rows give 2.25, hence
    // 3 pages of 4, 4 and 1.
    _pagesAmount = static_cast<int32_t>(std::ceil(static_cast<float>(avatars.size()) / static_cast<float>(rows)));
    _allPages.assign(static_cast<size_t>(_pagesAmount), {});
    for (size_t k = 0; k < avatars.size(); ++k) _allPages[k / static_cast<size_t>(rows)].emplace_back(avatars[k]);
    // Keeps the admin on the same page where possible; if index 2 was shown and only 2 pages
    // remain, it becomes 1.
    _currentPage = std::clamp(_currentPage, 0, _pagesAmount - 1);
    ShowPage(_currentPage, true);
}

void MultiPlayerBanManager::ShowPageByIndex(int32_t index) { ShowPage(index, false); }

// The rebuilt flag is true only when UpdatePlayers calls, which keeps the two methods from calling
// each other without end.
void MultiPlayerBanManager::ShowPage(int32_t index, bool rebuilt) {
    if (_allPages.empty() || index < 0 || index >= static_cast<int32_t>(_allPages.size())) return;
    // Hiding all rows first keeps a short page from showing leftovers: with 4 rows and 1 avatar,
    // three stay hidden.
    for (auto& row : playerUnits)
        if (row) row->gameObject()->SetActive(false);
    const auto& page = _allPages[static_cast<size_t>(index)];
    for (size_t j = 0; j < page.size() && j < playerUnits.size(); ++j) {
        if (!Exists(page[j])) {
            // Pages made this frame hold live avatars only; an older page is rebuilt once.
            if (!rebuilt) UpdatePlayers();
            // Must not continue the loop: UpdatePlayers may have replaced _allPages, which leaves
            // the page reference dangling, and it shows the new page itself.
            return;
        }
        if (auto* row = playerUnits[j].get()) {
            row->gameObject()->SetActive(true);
            row->ApplyPlayer(page[j]->GetComponent<engine::NetworkView>());
        }
    }
    // These two switches keep the page buttons within range, as the move methods change the index
    // without checking it.
    if (moveToPreviousPage) moveToPreviousPage->SetInteractable(_currentPage > 0);
    if (moveToNextPage) moveToNextPage->SetInteractable(_currentPage < _pagesAmount - 1);
    if (currentPageIndicator)
        currentPageIndicator->SetText(std::to_string(_currentPage + 1) + "/" + std::to_string(_pagesAmount));
}

void MultiPlayerBanManager::MoveToNextPage() {
    ++_currentPage;
    ShowPageByIndex(_currentPage);
}

void MultiPlayerBanManager::MoveToPreviousPage() {
    --_currentPage;
    ShowPageByIndex(_currentPage);
}

bool MultiPlayerBanManager::CanAct() const {
    // Without a global sync in the scene, no action goes through.
    return _multiPlayerGlobalSync && _multiPlayerGlobalSync->minePlayerAdmin;
}

void MultiPlayerBanManager::Notice(const char* key, const std::string& username) {
    if (auto* chat = _multiPlayerChatManager.get()) chat->SystemMessagePlayerControl(key, username);
}

void MultiPlayerBanManager::BanPlayer(int32_t playerID, const std::string& username) {
    if (!CanAct()) return;
    // Sent before the connection is closed below, while the player is still in the room to receive
    // it.
    if (_mpgsNetworkView) _mpgsNetworkView->RPC("BanPlayer", RoomMessageTarget::All, playerID, username);
    Notice("kicks out player", username);
    // The message tells the player why; the removal makes sure a modified client goes too.
    engine::RoomClient& client = Client(*this);
    // The ID names the avatar's network view, and the view's owner leads to the room player. If
    // either lookup fails, no connection is closed; the local player is skipped as well.
    if (engine::NetworkView* view = client.FindView(playerID))
        if (auto owner = client.FindPlayer(view->ownerActorNumber()); owner && !owner->isLocal)
            client.CloseConnection(*owner);
}

void MultiPlayerBanManager::MutePlayer(int32_t playerID, const std::string& username) {
    if (!CanAct()) return;
    if (_mpgsNetworkView) _mpgsNetworkView->RPC("MutePlayer", RoomMessageTarget::All, playerID);
    Notice("mutes player", username);
}

void MultiPlayerBanManager::StartTransferAdminRights(int32_t playerID, const std::string& username) {
    if (!CanAct()) return;
    // TransferAdminRights takes no arguments and reads these two fields, so a second request
    // before the confirmation replaces the first.
    _cachedPlayerName = username;
    _cachedPlayerID = playerID;
    if (areYouSureWindow) areYouSureWindow->SetActive(true);
    if (areYouSureText)
        areYouSureText->SetText(
            Localization::Localization::GetLocalizedText("Are you sure you want to transfer admin rights to player ") +
            username + "?");
}

void MultiPlayerBanManager::TransferAdminRights() {
    // Checked again because the rights may have changed hands while the question was open.
    if (!CanAct()) return;
    engine::RoomClient& client = Client(*this);
    // Looked up at confirmation rather than at the request, since the player can leave in between.
    engine::NetworkView* view = client.FindView(_cachedPlayerID);
    std::optional<engine::RoomPlayer> owner;
    if (view) owner = client.FindPlayer(view->ownerActorNumber());
    if (owner) {
        client.SetMasterClient(*owner);
        Notice("transfers admin rights to player", _cachedPlayerName);
        if (areYouSureWindow) areYouSureWindow->SetActive(false);
        return;
    }
    // The player could not be found, so the question closes and the list is rebuilt from the
    // avatars still present.
    if (areYouSureWindow) areYouSureWindow->SetActive(false);
    UpdatePlayers();
    engine::Log::Warning("Игрок не найден. Возможно, он уже покинул комнату.");
}
