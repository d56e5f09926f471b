#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Static view of the current runtime's input, as components read it.
struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // "Mouse ScrollWheel" is the wheel movement of this frame; an unknown axis reads 0 and is
    // reported once.
    static float GetAxis(std::string_view axisName);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();
};

}  // namespace engine
