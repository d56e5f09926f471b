/*
 * Checks the translation of SDL events into engine input. Each test builds raw SDL events, passes
 * them through the feed with a fixed window and pixel size, steps a frame and reads the result
 * from Input. Mouse positions arrive in window units and finger positions as fractions, both
 * measured from the top left, and both must come out as pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputFeed.h"
#include "support/Harness.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// A 640x360 window drawn at twice its size (a high-density screen): 1280x720 pixels.
struct SdlFeedTest : ::testing::Test {
    test::Harness h;
    engine::SdlInputFeed feed;
    void Feed(const SDL_Event& e) { feed.Feed(e, engine::InputSystem::Current(), 640, 360, 1280, 720); }
    // The default of 0 for which stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse
    // event that SDL made from a touch.
    SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlFeedTest, LeftButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, 50, 10));
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The window point (50, 10) doubles to (100, 20) in pixels, and flipping y gives 720 - 20 =
    // 700.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 700));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Feed(Button(SDL_MOUSEBUTTONUP, 50, 10));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlFeedTest, TouchFingersTakeTheSmallestFreeIdAndIgnoreTheirMouseEcho) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Feed(Button(SDL_MOUSEBUTTONDOWN, 320, 90, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of the touch
    Feed(Finger(SDL_FINGERDOWN, 9002, 0.25f, 0.5f));
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touch ids start at 1 because 0 belongs to the mouse.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // x is 0.5 * 1280 = 640; y is 720 - 0.25 * 720 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    // The first frame shows the finger as ended and the second removes it, which frees id 1.
    h.StepFrames(2);
    Feed(Finger(SDL_FINGERDOWN, 9003, 0.1f, 0.1f));
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Fingers are listed by arrival, not by id: the older finger 2 comes first, and the new one
    // that took over id 1 follows.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(SdlFeedTest, WheelKeysAndTypedText) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    Feed(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ж");
    Feed(text);
    h.Step();
    // One notch is worth 0.1, and the flipped direction reverses its sign.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_EQ(Input::inputString(), "ж");
}

}  // namespace
