/*
 * Forwards each read to the input system of the current runtime, so no input state is cached here
 * and callers see what the last input phase produced. The one thing kept is a per-runtime set of
 * axis names, which stops a component that asks for an unknown axis every frame from flooding the
 * log.
 */
#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Axis names already reported as unknown, per runtime.
struct UnknownAxes {
    // The transparent comparator lets GetAxis search with a string_view and build a string only
    // for a new name.
    std::set<std::string, std::less<>> reported;
};
}  // namespace

int Input::touchCount() { return static_cast<int>(InputSystem::Current().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = InputSystem::Current().touches();
    // A bad index is logged and yields a default Touch, whose phase reads Began, so check against
    // touchCount() first.
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range");
        return {};
    }
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return InputSystem::Current().touches(); }
bool Input::GetMouseButton(int b) { return InputSystem::Current().mouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return InputSystem::Current().mouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return InputSystem::Current().mouseButtonUp(b); }

Vector3 Input::mousePosition() {
    Vector2 p = InputSystem::Current().mousePosition();
    return {p.x, p.y, 0};
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse ScrollWheel") return InputSystem::Current().scrollWheel();
    auto& unknown = Runtime::Current().Get<UnknownAxes>();
    if (unknown.reported.find(axisName) == unknown.reported.end()) {
        unknown.reported.emplace(axisName);
        Log::Error("Input axis " + std::string(axisName) + " is not set up");
    }
    return 0;
}

bool Input::GetKey(KeyCode k) { return InputSystem::Current().key(k); }
bool Input::GetKeyDown(KeyCode k) { return InputSystem::Current().keyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return InputSystem::Current().keyUp(k); }
const std::string& Input::inputString() { return InputSystem::Current().inputString(); }

}  // namespace engine
