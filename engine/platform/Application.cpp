/*
 * Static accessors over state kept per runtime, so each call needs a current runtime and two
 * runtimes do not share a screen size or frame rate.
 */
#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"
#include "engine/platform/OpenUrl.h"

namespace engine {

int Application::targetFrameRate() { return Runtime::Current().Get<ApplicationState>().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Runtime::Current().Get<ApplicationState>().targetFrameRate = fps; }
std::string Application::persistentDataPath() { return Runtime::Current().dataDir().string(); }
void Application::Quit() { Runtime::Current().RequestQuit(); }
bool Application::isHeadless() { return Runtime::Current().Get<ApplicationState>().isHeadless; }
// The qualified name matters: a plain OpenURL here would find this member first and recurse.
bool Application::OpenURL(const std::string& url) { return engine::OpenURL(url); }

int Screen::sleepTimeout() { return Runtime::Current().Get<ScreenState>().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { Runtime::Current().Get<ScreenState>().sleepTimeout = value; }
int Screen::width() { return Runtime::Current().Get<ScreenState>().width; }
int Screen::height() { return Runtime::Current().Get<ScreenState>().height; }
void Screen::SetResolution(int width, int height) {
    auto& s = Runtime::Current().Get<ScreenState>();
    // Each side is checked alone: from 1280x720, SetResolution(1920, 0) gives 1920x720, so a zero
    // size cannot reach code that divides by it.
    if (width > 0) s.width = width;
    if (height > 0) s.height = height;
}

}  // namespace engine
