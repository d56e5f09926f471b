/*
 * Finds the global sync once at start but asks it for the local avatar on each selection, so an
 * avatar that spawns later or is replaced still gets the index; without one, the selection is
 * ignored.
 */
#include "game/multiplayer/MultiPlayerItemSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/multiplayer/MultiPlayerFpc.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"

namespace Multiplayer {

void MultiPlayerItemSetter::Start() { _globalSync = gameObject()->runtime().FindObjectOfType<MultiPlayerGlobalSync>(); }

void MultiPlayerItemSetter::SelectItem(int index) {
    if (!_globalSync) return;
    if (auto* avatar = dynamic_cast<MultiPlayerFpc*>(_globalSync->minePlayerManager.get()))
        avatar->UpdateItemWithIndex(index);
}

}  // namespace Multiplayer
