#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class NetworkView;
class TextLabel;
}  // namespace engine

class MultiPlayerBanManager;

// One row of the admin panel: a listed avatar's owner and the three actions on that player.
class BanManagerPlayerUnitUI : public engine::Component {
public:
    engine::Ref<engine::NetworkView> player;
    engine::Ref<engine::TextLabel> playerTitle;
    engine::Ref<engine::Button> muteButton;
    engine::Ref<engine::Button> banButton;
    engine::Ref<engine::Button> transferAdminButton;

    void Awake() override;
    void Start() override;

    void ApplyPlayer(engine::NetworkView* view);
    // The admin has no actions on itself.
    void UpdateButtons();
    void BanThisPlayer();
    void MuteThisPlayer();
    void TransferAdminRightsToPlayer();

private:
    MultiPlayerBanManager* Manager();
    engine::Ref<MultiPlayerBanManager> _multiPlayerBanManager;
    bool _wired = false;
};
