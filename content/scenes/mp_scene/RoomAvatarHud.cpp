#include "content/scenes/mp_scene/RoomAvatarHud.h"

#include <string>

#include "content/scenes/parts/CameraRig.h"
#include "content/templates/avatar/RoomAvatarTemplate.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/multiplayer/MultiPlayerInitialSetup.h"
#include "game/multiplayer/MultiPlayerItemSetter.h"

namespace content {

void BuildRoomAvatarHud(engine::Transform* canvas, engine::Transform* walkPanel, MultiPlayerInitialSetup* spawner) {
    spawner->controlJoystick = BuildWalkerJoystick(walkPanel);
    spawner->touchZone = ui::Zone(room_hud::LookZone, walkPanel, {0.5f, 0}, {1, 1})->rectTransform();
    spawner->moveUp = ui::IconButton(room_hud::MoveUp, walkPanel, {1, 0}, {-40, 420}, "walker_up");
    spawner->moveDown = ui::IconButton(room_hud::MoveDown, walkPanel, {1, 0}, {-40, 290}, "walker_down");

    auto* panel = ui::AnchoredRect(room_hud::ItemPanel, canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -100}, {90, 700});
    auto* setter = panel->gameObject()->AddComponent<Multiplayer::MultiPlayerItemSetter>();
    for (int i = 0; i < kAvatarItemCount; ++i) {
        engine::Button* b = ui::Button(room_hud::ItemButton + std::to_string(i), panel->transform(),
                                       {0, 310.0f - 62.0f * static_cast<float>(i)}, {80, 56}, std::to_string(i));
        b->onClick.AddListener([setter, i] { setter->SelectItem(i); }, setter);
    }
}

}  // namespace content
