#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"

namespace engine {
class Button;
class GameObject;
class NetworkView;
class TextLabel;
}  // namespace engine
namespace RoomLinks {
class IRoomChatNotices;
}

class BanManagerPlayerUnitUI;
namespace Multiplayer {
class MultiPlayerFpc;
}
class MultiPlayerGlobalSync;

// The admin's panel: the room's avatars a page of rows at a time, with kick, mute and the
// hand-over of the admin role (behind a confirmation) for each of their players.
class MultiPlayerBanManager : public engine::NetworkCallbacksComponent {
public:
    std::vector<engine::Ref<BanManagerPlayerUnitUI>> playerUnits;
    engine::Ref<engine::TextLabel> currentPageIndicator;
    engine::Ref<engine::Button> moveToNextPage;
    engine::Ref<engine::Button> moveToPreviousPage;
    engine::Ref<engine::GameObject> areYouSureWindow;
    engine::Ref<engine::TextLabel> areYouSureText;
    std::vector<engine::Ref<engine::GameObject>> uiMustBeClosedOnAdminRightsLost;

    void Awake() override;
    void OnEnable() override;
    void OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) override;
    void OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;
    // The confirmation window and the admin interface outlive a closed panel, and must still
    // close when the admin role goes.
    bool HearsCallbacksWhileInactive() const override { return true; }

    void BanPlayer(int32_t playerID, const std::string& username);
    void MutePlayer(int32_t playerID, const std::string& username);
    void StartTransferAdminRights(int32_t playerID, const std::string& username);
    void TransferAdminRights();

    void UpdatePlayers();
    // Avatars that are still there: one destroyed this frame is not listed.
    std::vector<Multiplayer::MultiPlayerFpc*> GetAllPlayersInRoom() const;
    void ShowPageByIndex(int32_t index);
    void MoveToNextPage();
    void MoveToPreviousPage();

    int32_t currentPage() const { return _currentPage; }
    int32_t pagesAmount() const { return _pagesAmount; }
    int32_t cachedPlayerID() const { return _cachedPlayerID; }
    const std::string& cachedPlayerName() const { return _cachedPlayerName; }

private:
    bool CanAct() const;
    // rebuilt: the pages were just made from live avatars, so a gone one cannot start another round.
    void ShowPage(int32_t index, bool rebuilt);
    void Notice(const char* key, const std::string& username);

    std::vector<std::vector<engine::Ref<Multiplayer::MultiPlayerFpc>>> _allPages;
    int32_t _currentPage = 0;
    int32_t _pagesAmount = 1;
    int32_t _cachedPlayerID = 0;
    std::string _cachedPlayerName;
    engine::Ref<MultiPlayerGlobalSync> _multiPlayerGlobalSync;
    engine::Ref<engine::NetworkView> _mpgsNetworkView;
    engine::Ref<RoomLinks::IRoomChatNotices> _multiPlayerChatManager;
};
