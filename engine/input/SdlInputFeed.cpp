/*
 * Translates one SDL event at a time into calls on InputSystem, which queues them for a later
 * input phase. Mouse positions are scaled from window units to drawable pixels, finger positions
 * from fractions of the window, and both are flipped so that y grows upwards. The only state kept
 * between events is the map from SDL finger ids to small ids, filled on finger down and emptied on
 * finger up.
 */
#include "engine/input/SdlInputFeed.h"

#include <SDL2/SDL.h>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// One wheel notch moves the axis by a tenth, as the game's zoom speeds expect.
constexpr float kWheelStep = 0.1f;

// Scan codes name physical key positions, so W, A, S and D keep their places whatever the keyboard
// layout. None tells Feed to drop the key.
KeyCode KeyOf(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_D: return KeyCode::D;
        default: return KeyCode::None;
    }
}
}  // namespace

int SdlInputFeed::FingerFor(int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // Finger 0 is the mouse's; a touch takes the smallest id no finger down holds, as phones do.
    auto taken = [&](int id) {
        for (const auto& [k, v] : _fingers)
            if (v == id) return true;
        return false;
    };
    // With fingers 1 and 2 down, lifting 1 makes the next touch 1 again.
    int id = 1;
    while (taken(id)) ++id;
    return _fingers[sdlFinger] = id;
}

void SdlInputFeed::Feed(const SDL_Event& e, InputSystem& input, int windowWidth, int windowHeight,
                        int drawableWidth, int drawableHeight) {
    // An 800x600 window with 1600x1200 pixels scales by 2, so a click at (100, 50) becomes (200,
    // 1100). A window size of 0 falls back to a scale of 1.
    const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is fed as a finger
            input.MouseMove(mouse(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Buttons other than left and right all share index 2.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The button event carries no position, so the move must be queued first for the press
            // to start at the click point.
            input.MouseMove(mouse(e.button.x, e.button.y));
            input.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            input.Scroll(y * kWheelStep);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 p(e.tfinger.x * static_cast<float>(drawableWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight));
            const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A motion or lift without a recorded press has no id and is dropped.
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) input.TouchDown(id, p);
            if (e.type == SDL_FINGERMOTION) input.TouchMove(id, p);
            if (e.type == SDL_FINGERUP) {
                input.TouchUp(id, p);
                // The id may be reused at once: InputSystem holds a new press back until the frame
                // after this lift.
                _fingers.erase(e.tfinger.fingerId);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            KeyCode k = KeyOf(e.key.keysym.scancode);
            if (k != KeyCode::None) input.Key(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            input.Text(e.text.text);
            return;
        default:
            return;
    }
}

}  // namespace engine
