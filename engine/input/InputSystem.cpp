/*
 * Queues raw finger, mouse, key and text events and turns them into per-frame state. The feed
 * calls only append to _queue; BeginFrame, run from the runtime's frame hook, clears the last
 * frame's changes and offers the queued events to Apply, which consumes or refuses them. Refused
 * events, and later ones from the same source, go back into the queue in their old order for the
 * next frame. This way a press and its release never collapse into one frame where readers could
 * miss them.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

InputSystem::InputSystem() {
    // The hook looks the system up again each frame instead of keeping `this`, so a reset slot
    // leaves no dangling hook behind.
    Runtime* rt = &Runtime::Current();
    rt->AddFrameHook(FramePhase::Input, [rt] {
        if (auto* input = rt->TryGet<InputSystem>()) input->BeginFrame(rt->time().unscaledDeltaTime);
    });
}

InputSystem& InputSystem::Current() { return Runtime::Current().Get<InputSystem>(); }

void InputSystem::TouchDown(int fingerId, Vector2 position) {
    _queue.push_back({Kind::Down, fingerId, true, position, 0, {}});
}
void InputSystem::TouchMove(int fingerId, Vector2 position) {
    _queue.push_back({Kind::Move, fingerId, false, position, 0, {}});
}
void InputSystem::TouchUp(int fingerId, Vector2 position) {
    _queue.push_back({Kind::Up, fingerId, false, position, 0, {}});
}
void InputSystem::TouchCancel(int fingerId) { _queue.push_back({Kind::Cancel, fingerId, false, {}, 0, {}}); }

void InputSystem::MouseMove(Vector2 position) { _queue.push_back({Kind::MouseMove, 0, false, position, 0, {}}); }
void InputSystem::MouseButton(int button, bool down) { _queue.push_back({Kind::MouseButton, button, down, {}, 0, {}}); }
void InputSystem::Scroll(float wheelDelta) { _queue.push_back({Kind::Scroll, 0, false, {}, wheelDelta, {}}); }
void InputSystem::Key(KeyCode key, bool down) { _queue.push_back({Kind::Key, static_cast<int>(key), down, {}, 0, {}}); }
void InputSystem::Text(const std::string& utf8) { _queue.push_back({Kind::Text, 0, false, {}, 0, utf8}); }

// The pointer goes into _touches, so it is valid only until a touch is added or erased.
Touch* InputSystem::FindTouch(int fingerId) {
    for (auto& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::BeginFrame(float dt) {
    // Lifted and cancelled touches stay listed for the one frame that reported them and go now;
    // until then a new press with the same id has to wait.
    _touches.erase(
        std::remove_if(_touches.begin(), _touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        _touches.end());
    // A finger without an event this frame stays Stationary with no movement; moves applied below
    // add to the zeroed delta.
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
        t.deltaTime = dt;
    }
    _mouseDown.clear();
    _mouseUp.clear();
    _keysDown.clear();
    _keysUp.clear();
    _scroll = 0;
    _inputString.clear();
    // An empty deque still allocates, and most frames bring no input.
    if (_queue.empty()) return;

    // Sources that already changed in this frame; Apply consults them to refuse a second change.
    std::unordered_set<int> fingers, buttons, keys;
    // A finger, button or key that had to wait keeps every later event of its own waiting too,
    // so events of one source are never reordered.
    std::unordered_set<int> blockedFingers, blockedButtons, blockedKeys;
    std::deque<RawEvent> later;
    for (auto& e : _queue) {
        bool blocked = false;
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Cancel:
                blocked = blockedFingers.count(e.id) > 0;
                break;
            case Kind::MouseButton:
                blocked = blockedButtons.count(e.id) > 0;
                break;
            case Kind::Key:
                blocked = blockedKeys.count(e.id) > 0;
                break;
            default:
                break;
        }
        // Mouse moves must stay behind a waiting first-button event, since they move its finger.
        if (e.kind == Kind::MouseMove && mouseActsAsFinger && blockedButtons.count(0)) blocked = true;
        // A blocked event is not even tried. Scroll and text are never refused, so they can take
        // effect a frame before a button or key event queued ahead of them.
        if (!blocked && Apply(e, fingers, buttons, keys, dt)) continue;
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Cancel:
                blockedFingers.insert(e.id);
                break;
            case Kind::MouseButton:
                blockedButtons.insert(e.id);
                break;
            case Kind::Key:
                blockedKeys.insert(e.id);
                break;
            // A mouse move is refused when the finger it drives began this frame. Marking button 0
            // keeps the release behind it: a press, a move to another point and a release queued
            // together show as Began, Moved and Ended in three successive frames.
            case Kind::MouseMove:
                blockedButtons.insert(0);
                break;
            default:
                break;
        }
        later.push_back(std::move(e));
    }
    _queue = std::move(later);
}

// True means the event is finished with, even if it changed nothing. False must leave the state
// untouched, because the same event is offered again next frame.
bool InputSystem::Apply(const RawEvent& e, std::unordered_set<int>& fingers, std::unordered_set<int>& buttons,
                        std::unordered_set<int>& keys, float dt) {
    auto touchEvent = [&](Kind kind, int id, Vector2 pos) -> bool {
        Touch* t = FindTouch(id);
        if (kind == Kind::Down) {
            if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                if (fingers.count(id)) return false;
                return true;  // already down: a repeated press of a held finger means nothing
            }
            if (t) return false;  // lifted this frame; the new press comes next frame
            Touch n;
            n.fingerId = id;
            n.phase = TouchPhase::Began;
            n.position = pos;
            n.deltaTime = dt;
            _touches.push_back(n);
            fingers.insert(id);
            return true;
        }
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;  // nothing to move
        if (kind == Kind::Move) {
            // The frame that shows Began keeps the press position, so a move waits; a finger
            // already Moved this frame merges it. Moves of 5 and then 3 pixels to the right give a
            // delta of 8.
            if (fingers.count(id) && t->phase != TouchPhase::Moved && t->phase != TouchPhase::Stationary) return false;
            Vector2 d = pos - t->position;
            if (d.x == 0 && d.y == 0) return true;
            t->deltaPosition += d;
            t->position = pos;
            t->phase = TouchPhase::Moved;
            fingers.insert(id);
            return true;
        }
        // A finger that began or moved in this frame must show that phase first, so its lift
        // waits. The delta is therefore still zero here and can simply be assigned.
        if (fingers.count(id)) return false;
        t->deltaPosition = pos - t->position;
        if (kind == Kind::Up) t->position = pos;
        t->phase = kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        // A cancel event carries no position, so the delta computed from it is discarded and the
        // touch keeps its last position.
        if (kind == Kind::Cancel) t->deltaPosition = Vector2();
        fingers.insert(id);
        return true;
    };

    switch (e.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            return touchEvent(e.kind, e.id, e.position);
        case Kind::MouseMove:
            if (mouseActsAsFinger && _mouseHeld.count(0)) {
                if (!touchEvent(Kind::Move, kMouseFingerId, e.position)) return false;
            }
            _mousePosition = e.position;
            return true;
        case Kind::MouseButton: {
            if (buttons.count(e.id)) return false;
            bool held = _mouseHeld.count(e.id) > 0;
            // Repeats of the current state are dropped and do not use up the button's one change
            // for this frame.
            if (held == e.down) return true;
            if (mouseActsAsFinger && e.id == 0) {
                // The finger goes first because it may refuse, for example a release after a move
                // in this frame; the button sets must then still be unchanged.
                if (!touchEvent(e.down ? Kind::Down : Kind::Up, kMouseFingerId, _mousePosition)) return false;
            }
            if (e.down) {
                _mouseHeld.insert(e.id);
                _mouseDown.insert(e.id);
            } else {
                _mouseHeld.erase(e.id);
                _mouseUp.insert(e.id);
            }
            buttons.insert(e.id);
            return true;
        }
        case Kind::Scroll:
            _scroll += e.amount;
            return true;
        case Kind::Key: {
            if (keys.count(e.id)) return false;
            bool held = _keysHeld.count(e.id) > 0;
            if (held == e.down) return true;
            if (e.down) {
                _keysHeld.insert(e.id);
                _keysDown.insert(e.id);
            } else {
                _keysHeld.erase(e.id);
                _keysUp.insert(e.id);
            }
            keys.insert(e.id);
            return true;
        }
        case Kind::Text:
            _inputString += e.text;
            return true;
    }
    return true;
}

}  // namespace engine
