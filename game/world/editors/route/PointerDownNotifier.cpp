/*
 * Forwards each press to the onPointerDown listeners, without the event's data.
 */
#include "game/world/editors/route/PointerDownNotifier.h"

void PointerDownNotifier::OnPointerDown(engine::PointerEventData& /*e*/) { onPointerDown.Invoke(); }
