#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class InputSystem;

// Turns SDL events into the input layer's raw events: the left button is finger 0 (and the
// mouse), touch fingers are touches with ids of their own, the wheel is the scroll axis, and
// positions start at the bottom left as the game expects.
class SdlInputFeed {
public:
    // window: the window's size in event units; drawable: its pixels (the screen size).
    void Feed(const SDL_Event& e, InputSystem& input, int windowWidth, int windowHeight, int drawableWidth,
              int drawableHeight);

private:
    int FingerFor(int64_t sdlFinger, bool create);
    std::map<int64_t, int> _fingers;
};

}  // namespace engine
