/*
 * Reaches the sprite table through the Runtime passed in, not a global.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Runtime.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Of(Runtime& rt) { return rt.Get<SpriteLibrary>(); }

}  // namespace engine
