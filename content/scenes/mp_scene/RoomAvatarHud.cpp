/*
 * Builds the room's touch controls for the local avatar in two groups. The joystick, look zone and
 * up and down buttons go under walkPanel and into the spawner's fields, so they appear and vanish
 * with that panel. The item buttons hang from the canvas instead, stay when the panel is hidden,
 * and call their setter directly.
 */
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
    // The zone covers the right half of the panel. The up and down buttons lie inside that half,
    // so they are created after it: made earlier, they would sit beneath it and lose their
    // presses.
    spawner->touchZone = ui::Zone(room_hud::LookZone, walkPanel, {0.5f, 0}, {1, 1})->rectTransform();
    spawner->moveUp = ui::IconButton(room_hud::MoveUp, walkPanel, {1, 0.5f}, {-40, 115}, "walker_up");
    spawner->moveDown = ui::IconButton(room_hud::MoveDown, walkPanel, {1, 0.5f}, {-40, -15}, "walker_down");

    // One row along the bottom edge, between the brake and the throttle: a column at the right
    // edge covered the walker's up and down buttons and ran off the screen.
    constexpr float kStep = 70;
    const float width = kStep * static_cast<float>(kAvatarItemCount);
    auto* panel = ui::AnchoredRect(room_hud::ItemPanel, canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {width, 56});
    auto* setter = panel->gameObject()->AddComponent<Multiplayer::MultiPlayerItemSetter>();
    for (int i = 0; i < kAvatarItemCount; ++i) {
        // Centres the row on the panel's middle: three items would stand at -70, 0 and 70, four at
        // -105, -35, 35 and 105. Each button is 64 wide, which leaves a gap of 6.
        const float x = (static_cast<float>(i) - static_cast<float>(kAvatarItemCount - 1) * 0.5f) * kStep;
        engine::Button* b = ui::Button(room_hud::ItemButton + std::to_string(i), panel->transform(), {x, 0},
                                       {kStep - 6, 52}, std::to_string(i));
        b->onClick.AddListener([setter, i] { setter->SelectItem(i); }, setter);
    }
}

}  // namespace content
