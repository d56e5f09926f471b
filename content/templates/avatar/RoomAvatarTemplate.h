#pragma once
#include "engine/core/AssetRegistry.h"

namespace content {

// The room avatar: one per player, created for the whole room by its owner's client.
inline constexpr int kAvatarSkinCount = 19;  // 0 is the default character, 1..18 the shop's skins
inline constexpr int kAvatarItemCount = 11;  // 0 is the empty hand, 1..10 the shop's items

void RegisterRoomAvatarTemplate(engine::AssetRegistry& assets, const char* name);

}  // namespace content
