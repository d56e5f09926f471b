#pragma once
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;

// One runtime's input devices. The desktop feed and tests push raw events at any time; they
// are applied at the start of the next frame's input phase, so every component of a frame sees
// the same state. A finger changes phase at most once per frame (a press and a lift queued
// together arrive in two frames, as they would from a real screen); moves within a frame merge.
class InputSystem {
public:
    // The finger the mouse's first button plays on the desktop.
    static constexpr int kMouseFingerId = 0;

    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current runtime's input, created (and hooked into its frame) on first use.
    static InputSystem& Current();

    // Raw events. Screen pixels, origin bottom left.
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void Scroll(float wheelDelta);
    void Key(KeyCode key, bool down);
    void Text(const std::string& utf8);

    // While set, the first mouse button also drives finger kMouseFingerId.
    bool mouseActsAsFinger = true;

    // The frame's state.
    const std::vector<Touch>& touches() const { return _touches; }
    Vector2 mousePosition() const { return _mousePosition; }
    bool mouseButton(int b) const { return _mouseHeld.count(b) > 0; }
    bool mouseButtonDown(int b) const { return _mouseDown.count(b) > 0; }
    bool mouseButtonUp(int b) const { return _mouseUp.count(b) > 0; }
    float scrollWheel() const { return _scroll; }
    bool key(KeyCode k) const { return _keysHeld.count(static_cast<int>(k)) > 0; }
    bool keyDown(KeyCode k) const { return _keysDown.count(static_cast<int>(k)) > 0; }
    bool keyUp(KeyCode k) const { return _keysUp.count(static_cast<int>(k)) > 0; }
    const std::string& inputString() const { return _inputString; }
    // True while raw events wait for a later frame.
    bool HasPending() const { return !_queue.empty(); }

    // Applies queued events; run by the frame hook before the interface events.
    void BeginFrame(float dt);

private:
    enum class Kind { Down, Move, Up, Cancel, MouseMove, MouseButton, Scroll, Key, Text };
    struct RawEvent {
        Kind kind;
        int id = 0;  // finger, mouse button or key
        bool down = false;
        Vector2 position;
        float amount = 0;
        std::string text;
    };
    // Returns false when the event must wait for the next frame.
    bool Apply(const RawEvent& e, std::unordered_set<int>& fingersChanged, std::unordered_set<int>& buttonsChanged,
               std::unordered_set<int>& keysChanged, float dt);
    Touch* FindTouch(int fingerId);

    std::deque<RawEvent> _queue;
    std::vector<Touch> _touches;
    Vector2 _mousePosition;
    std::unordered_set<int> _mouseHeld, _mouseDown, _mouseUp;
    std::unordered_set<int> _keysHeld, _keysDown, _keysUp;
    float _scroll = 0;
    std::string _inputString;
};

}  // namespace engine
