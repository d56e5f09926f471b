#include "game/world/scenery/GlobalLightsController.h"

// Out of line so the type has one home for its vtable.
GlobalLightsController::~GlobalLightsController() = default;
