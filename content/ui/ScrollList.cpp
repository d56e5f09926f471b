#include "content/ui/ScrollList.h"

#include <algorithm>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using Axis = CustomScrollView::CustomGridScroller::ScrollAxis;

ScrollList MakeScrollList(engine::RectTransform* panel, Axis axis) {
    ScrollList list;
    list.viewport = panel;
    // Invisible, but it takes presses between the items, so a drag may start anywhere on the list.
    panel->gameObject()->AddComponent<engine::RectMask>();
    auto* catcher = panel->gameObject()->AddComponent<engine::Image>();
    catcher->color = engine::Color(1, 1, 1, 0);
    const engine::Vector2 size = panel->sizeDelta();
    list.content = Panel(scroll_list::Content, panel->transform(), {0, 0}, size);
    engine::RectTransform* first = Panel(scroll_list::First, list.content->transform(), {0, 0}, {1, 1});
    engine::RectTransform* last = Panel(scroll_list::Last, list.content->transform(), {0, 0}, {1, 1});
    list.scroller = panel->gameObject()->AddComponent<CustomScrollView::CustomGridScroller>();
    list.scroller->axis = axis;
    list.scroller->content = list.content;
    list.scroller->topMarker = first;
    list.scroller->bottomMarker = last;
    FitScrollList(list, 0);
    return list;
}

void FitScrollList(const ScrollList& list, float extent) {
    const engine::Vector2 size = list.viewport->sizeDelta();
    const bool vertical = list.scroller->axis == Axis::Vertical;
    const float view = vertical ? size.y : size.x;
    // The markers stand at the two ends of the items, the far one at least at the viewport's far edge.
    const float reach = std::max(extent, view);
    auto* first = list.scroller->topMarker.get();
    auto* last = list.scroller->bottomMarker.get();
    if (vertical) {
        first->SetAnchoredPosition({0, view / 2});
        last->SetAnchoredPosition({0, view / 2 - reach});
    } else {
        first->SetAnchoredPosition({-view / 2, 0});
        last->SetAnchoredPosition({-view / 2 + reach, 0});
    }
}

}  // namespace content::ui
