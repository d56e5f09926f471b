#pragma once
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/UiDriver.h"

namespace engine {
class GameObject;
}

namespace test {

// A screen of a shipped scene: the scene, then what a player does to reach the screen. "press X"
// taps the widget X as a finger would; "show X" and "hide X" stand for what the game opens or
// closes by itself (a message, the end of a route); "until X" waits for X to show.
struct TourScreen {
    const char* name;   // also the file name of its screenshot
    const char* scene;
    std::vector<std::string> steps;
};

// Every screen and window a player meets outside a room.
const std::vector<TourScreen>& ShippedScreens();

// The object of that name, the active one first.
engine::GameObject* Named(Harness& h, const std::string& name);

// A fresh game at a window size, showing one screen; failures of its steps are test failures.
class ScreenVisit {
public:
    ScreenVisit(const TourScreen& screen, int width, int height);
    // Loads the scene and takes the steps (for a session that opens a window in between).
    void Show();
    Harness h;
    UiDriver ui{h};

private:
    TourScreen _screen;  // a copy: a visit may be given a screen made on the spot
    int _width, _height;
};

}  // namespace test
