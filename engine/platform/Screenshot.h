#pragma once
#include <functional>
#include <string>

namespace engine {

class Runtime;

// Writes the runtime's current frame as a PNG. In a window that is the frame on screen; headless,
// the state is drawn offscreen in a hidden context (on the X display, or without one through
// SDL's offscreen driver), and without any OpenGL context the call fails with the reason.
bool SaveScreenshot(Runtime& rt, const std::string& path, std::string* error);

// The runtime's way to take one, set by a desktop session while it lives.
struct ScreenshotSource {
    std::function<bool(const std::string& path, std::string* error)> capture;
};

}  // namespace engine
