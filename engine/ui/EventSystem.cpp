#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
struct CurrentEventSystem {
    Ref<EventSystem> system;
};

// A world panel with a reach takes no press from a camera farther off than that.
bool OutOfReach(const Canvas& canvas, const ScreenCamera* cam) {
    if (canvas.renderMode != RenderMode::WorldSpace || canvas.eventReach <= 0 || !cam) return false;
    const Transform* eye = cam->cameraTransform();
    return !eye || Vector3::Distance(eye->position(), canvas.transform()->position()) > canvas.eventReach;
}

// Draw order of one canvas tree: parents before children, siblings in index order; a later
// graphic is drawn over an earlier one.
void CollectGraphics(Transform* t, std::vector<Graphic*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (auto* g : t->gameObject()->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* c : t->children()) CollectGraphics(c, out);
}
}  // namespace

EventSystem* EventSystem::current() {
    auto* slot = Runtime::Current().TryGet<CurrentEventSystem>();
    return slot ? slot->system.get() : nullptr;
}

void EventSystem::OnEnable() {
    // Input first: its hook must run before ours in the frame.
    InputSystem::Current();
    auto& slot = Runtime::Current().Get<CurrentEventSystem>();
    if (!slot.system) slot.system = Ref<EventSystem>(this);
    Ref<EventSystem> self(this);
    _hook = Runtime::Current().AddFrameHook(FramePhase::Input, [self] {
        if (self && self.get() == EventSystem::current() && self->isActiveAndEnabled()) self->Process();
    });
}

void EventSystem::OnDisable() {
    Runtime::Current().RemoveFrameHook(_hook);
    _hook = 0;
    // A handler may disable us in the middle of a pass; the pass still holds its pointer.
    if (!_processing) _pointers.clear();
    auto* slot = Runtime::Current().TryGet<CurrentEventSystem>();
    if (slot && slot->system.address() == this) {
        slot->system.reset();
        for (auto* other : FindObjectsOfType<EventSystem>())
            if (other != this && other->enabled() && !other->IsDestroyPending()) {
                slot->system = Ref<EventSystem>(other);
                break;
            }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    PointerEventData d;
    d.position = screen;
    std::vector<RaycastResult> out;
    RaycastAll(d, out);
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    // Overlay canvases are hit before camera and world canvases, except overlays that stand
    // behind the world; then by sorting order; then the later created on top.
    std::vector<std::pair<Canvas*, size_t>> canvases;
    size_t index = 0;
    for (auto* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas() && (c->renderMode != RenderMode::WorldSpace || c->eventCamera()))
            canvases.emplace_back(c, index++);
    std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        auto layer = [](const Canvas* c) { return c->eventCamera() ? 1 : c->raycastBehindWorld ? 2 : 0; };
        const int la = layer(a.first), lb = layer(b.first);
        if (la != lb) return la < lb;
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder > b.first->sortingOrder;
        return a.second > b.second;
    });
    for (auto& [canvas, _] : canvases) {
        canvas->UpdateLayout();
        ScreenCamera* cam = canvas->eventCamera();
        if (OutOfReach(*canvas, cam)) continue;
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->transform(), graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget) continue;
            // A graphic inside a disabled nested canvas is not drawn.
            Canvas* own = g->canvas();
            if (own && !own->enabled()) continue;
            if (!CanvasGroup::For(*g->gameObject()).blocksRaycasts) continue;
            if (!g->Raycast(data.position, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(g->gameObject());
            r.graphic = Ref<Graphic>(g);
            r.camera = cam;
            r.screenPosition = data.position;
            r.depth = static_cast<int>(results.size());
            results.push_back(r);
        }
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerCurrentRaycast.isValid();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    _processing = true;
    ProcessTouches();
    _processing = false;
    if (!isActiveAndEnabled()) _pointers.clear();
}

void EventSystem::ProcessTouches() {
    // Laying out cannot enable or disable a canvas, so the list holds still during the loop.
    for (const auto& c : gameObject()->runtime().Get<Canvas::Enabled>().canvases)
        if (Canvas* canvas = c.get()) canvas->UpdateLayout();
    for (auto& [finger, d] : _pointers) ForgetHiddenTargets(d);
    std::set<int> seen;
    // A copy: handlers may cause further input to be queued, never applied within this pass.
    std::vector<Touch> touches = InputSystem::Current().touches();
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        bool began = t.phase == TouchPhase::Began || !_pointers.count(t.fingerId);
        PointerEventData& d = _pointers[t.fingerId];
        d.pointerId = t.fingerId;
        d.delta = began ? Vector2() : t.position - d.position;
        d.position = t.position;
        std::vector<RaycastResult> hits;
        RaycastAll(d, hits);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

        if (began) ProcessPress(d);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            ProcessRelease(d);
            _pointers.erase(t.fingerId);
        } else {
            ProcessDrag(d);
        }
    }
    // Fingers that vanished without an end (the input was reset) are released where they were.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        ProcessRelease(it->second);
        it = _pointers.erase(it);
    }
}

// An object hidden or destroyed under a finger released that finger as it went (it got its
// OnDisable); the finger's later moves and its lift must not reach it again, nor click it when
// it shows once more.
void EventSystem::ForgetHiddenTargets(PointerEventData& d) {
    if (!d.pointerPress || !d.pointerPress->activeInHierarchy()) {
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        d.eligibleForClick = false;
    }
    if (!d.pointerDrag || !d.pointerDrag->activeInHierarchy()) {
        d.pointerDrag.reset();
        d.dragging = false;
    }
}

void EventSystem::ProcessPress(PointerEventData& d) {
    d.eligibleForClick = true;
    d.delta = Vector2();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();

    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    if (press != _selected.get()) _selected = Ref<GameObject>(press);

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessRelease(PointerEventData& d) {
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release over the object that took the press.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
    if (press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    d.dragging = false;
    d.eligibleForClick = false;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag || (d.delta.x == 0 && d.delta.y == 0)) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        bool start = !d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Once a drag goes to another object than the press, the press is over: no click follows.
    if (d.pointerPress && d.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

}  // namespace engine
