/*
 * Builds the admin's player list, its paging buttons and the window that confirms a transfer of
 * admin rights. The widgets are handed to one MultiPlayerBanManager on the panel, which owns the
 * behaviour; the handlers here merely open, close or forward a confirmation. The open button sits
 * among the admin controls and checks the admin flag again when pressed.
 */
#include "content/scenes/mp_scene/RoomAdminPanel.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/multiplayer/BanManagerPlayerUnitUI.h"
#include "game/multiplayer/MultiPlayerBanManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"

using engine::GameObject;

namespace content {

namespace {

// Builds one player row and returns its unit with the title and buttons filled in. Rows are 70
// high and 80 apart, so i = 0 to 3 gives 150, 70, -10 and -90. The button names repeat in every
// row, so a lookup has to start from the row, whose own name carries the number.
BanManagerPlayerUnitUI* Row(int i, engine::Transform* panel) {
    auto* row = ui::Panel(room_admin::Row + std::to_string(i), panel, {0, 150.0f - 80.0f * static_cast<float>(i)},
                          {760, 70});
    auto* unit = row->gameObject()->AddComponent<BanManagerPlayerUnitUI>();
    unit->playerTitle = ui::Label("Title", row->transform(), {-220, 0}, {300, 60}, "", 24);
    unit->banButton = ui::LocalizedButton(room_admin::Kick, row->transform(), {60, 0}, {130, 56}, "Kick");
    unit->muteButton = ui::LocalizedButton(room_admin::Mute, row->transform(), {200, 0}, {130, 56}, "Mute");
    unit->transferAdminButton =
        ui::LocalizedButton(room_admin::Transfer, row->transform(), {330, 0}, {110, 56}, "Admin");
    return unit;
}

}  // namespace

void BuildRoomAdminPanel(engine::Transform* canvas, engine::Transform* adminControls, MultiPlayerGlobalSync* sync) {
    GameObject* panel = ui::HiddenPanel(room_admin::Panel, canvas, {0, 0}, {820, 520});
    auto* manager = panel->AddComponent<MultiPlayerBanManager>();
    // Units are added in row order, so an index in playerUnits equals the number in the row's
    // name.
    for (int i = 0; i < room_admin::kRows; ++i) manager->playerUnits.emplace_back(Row(i, panel->transform()));
    manager->currentPageIndicator = ui::Label(room_admin::PageIndicator, panel->transform(), {0, -200}, {160, 50}, "1/1");
    manager->moveToPreviousPage = ui::Button(room_admin::PreviousPage, panel->transform(), {-160, -200}, {90, 56}, "<");
    manager->moveToNextPage = ui::Button(room_admin::NextPage, panel->transform(), {160, -200}, {90, 56}, ">");
    ui::LocalizedButton("AdminPanelClose", panel->transform(), {330, 220}, {130, 56}, "Close")
        ->onClick.AddListener([panel] { panel->SetActive(false); }, panel);

    // A sibling of the panel, so closing the panel does not by itself close this window.
    GameObject* window = ui::HiddenPanel(room_admin::ConfirmWindow, canvas, {0, 0}, {700, 300});
    manager->areYouSureWindow = window;
    manager->areYouSureText = ui::Label("Question", window->transform(), {0, 60}, {660, 120}, "", 26);
    ui::LocalizedButton(room_admin::Confirm, window->transform(), {-120, -80}, {180, 60}, "Yes")
        ->onClick.AddListener([manager] { manager->TransferAdminRights(); }, manager);
    ui::LocalizedButton(room_admin::Cancel, window->transform(), {120, -80}, {180, 60}, "No")
        ->onClick.AddListener([window] { window->SetActive(false); }, window);
    // Registers the panel with the manager as something to close when admin rights are lost.
    manager->uiMustBeClosedOnAdminRightsLost.emplace_back(panel);

    // With the admin's own controls, so only the admin sees it.
    engine::Button* open = ui::LocalizedButton(room_admin::OpenButton, adminControls, {340, 300}, {180, 60}, "Players");
    open->onClick.AddListener(
        [panel, ref = engine::Ref<MultiPlayerGlobalSync>(sync)] {
            // The flag is read at click time, since rights can change hands after the scene is
            // built. A dead sync reference makes the click do nothing.
            if (ref && ref->minePlayerAdmin) panel->SetActive(true);
        },
        panel);
}

}  // namespace content
