#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"

// Reports a press on its object, for widgets such as the text field that only handle clicks.
// The field still gets its click: the press and the click go to the same object.
class PointerDownNotifier : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Event<> onPointerDown;

    void OnPointerDown(engine::PointerEventData& e) override;
};
