/*
 * Fills one row with a player's avatar view and passes clicks on to the panel above it.
 * ApplyPlayer stores the view and refreshes title and buttons; the click handlers read that stored
 * view, so they act on whoever the row shows at that moment. The panel is looked up on first need
 * and then kept.
 */
#include "game/multiplayer/BanManagerPlayerUnitUI.h"

#include "engine/core/GameObject.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/MultiPlayerBanManager.h"

void BanManagerPlayerUnitUI::Awake() {
    // A second call would add the listeners again, and one click would then act twice.
    if (_wired) return;
    _wired = true;
    if (banButton) banButton->onClick.AddListener([this] { BanThisPlayer(); }, this);
    if (muteButton) muteButton->onClick.AddListener([this] { MuteThisPlayer(); }, this);
    if (transferAdminButton) transferAdminButton->onClick.AddListener([this] { TransferAdminRightsToPlayer(); }, this);
}

void BanManagerPlayerUnitUI::Start() { Manager(); }

MultiPlayerBanManager* BanManagerPlayerUnitUI::Manager() {
    // A row filled before its first start (the panel shows a page at once) still finds its panel.
    if (!_multiPlayerBanManager)
        _multiPlayerBanManager = engine::Ref<MultiPlayerBanManager>(GetComponentInParent<MultiPlayerBanManager>(true));
    return _multiPlayerBanManager.get();
}

// A null view empties the row: blank title, and all three buttons disabled through UpdateButtons.
void BanManagerPlayerUnitUI::ApplyPlayer(engine::NetworkView* view) {
    player = engine::Ref<engine::NetworkView>(view);
    if (playerTitle) playerTitle->SetText(view ? view->owner().nickName : std::string());
    UpdateButtons();
}

void BanManagerPlayerUnitUI::UpdateButtons() {
    const bool other = player && !player->isMine();
    for (engine::Button* b : {muteButton.get(), banButton.get(), transferAdminButton.get()})
        if (b) b->SetInteractable(other);
}

// Passes the avatar's view id, not the owner's actor number; the panel finds the owner from it.
void BanManagerPlayerUnitUI::BanThisPlayer() {
    if (auto* m = Manager(); m && player) m->BanPlayer(player->viewID, player->owner().nickName);
}

void BanManagerPlayerUnitUI::MuteThisPlayer() {
    if (auto* m = Manager(); m && player) m->MutePlayer(player->viewID, player->owner().nickName);
}

void BanManagerPlayerUnitUI::TransferAdminRightsToPlayer() {
    if (auto* m = Manager(); m && player) m->StartTransferAdminRights(player->viewID, player->owner().nickName);
}
