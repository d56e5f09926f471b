#pragma once
#include <string>

#include "engine/core/Vector2.h"
#include "game/interface/CustomGridScroller.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content::ui {

// Children of every scroll list, for scene code and tests that look them up.
namespace scroll_list {
inline constexpr const char* Content = "Content";
inline constexpr const char* First = "FirstMarker";
inline constexpr const char* Last = "LastMarker";
}  // namespace scroll_list

// A list that may outgrow its panel: the panel is the viewport (a mask, so only what is scrolled
// into it shows and takes presses) of a one-axis drag scroller over a content rectangle the items
// go into, positioned as they would be in the panel itself.
struct ScrollList {
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    CustomScrollView::CustomGridScroller* scroller = nullptr;
};

// Makes `panel` (its size set) the viewport of such a list along `axis`. Press anywhere on it to drag.
ScrollList MakeScrollList(engine::RectTransform* panel, CustomScrollView::CustomGridScroller::ScrollAxis axis);

// The items reach from the viewport's leading edge (top, or left) to `extent` along the axis: the
// list scrolls by what lies beyond the viewport and not at all while the items fit.
void FitScrollList(const ScrollList& list, float extent);

}  // namespace content::ui
