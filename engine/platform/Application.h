#pragma once
#include <string>

namespace engine {

// Application-wide settings of the current runtime.
struct ApplicationState {
    int targetFrameRate = -1;  // -1: the platform default
    bool isHeadless = true;
};

struct Application {
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static std::string persistentDataPath();
    // Ends the game after the current frame; the stored settings are written on the way out.
    static void Quit();
    static bool isHeadless();
    // The system browser, for http and https links only, started without a shell.
    static bool OpenURL(const std::string& url);
};

// The device screen's sleep time-out, in seconds; NeverSleep keeps the screen on.
struct Screen {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

struct ScreenState {
    int sleepTimeout = Screen::SystemSetting;
    int width = 1280;
    int height = 720;
};

}  // namespace engine
