#pragma once
#include <memory>
#include <string>

#include "engine/input/SdlInputFeed.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/gl/FrameRenderer.h"

namespace engine {

class Runtime;
class SdlAudioOutput;

// The game on the desktop: a window that draws a runtime at the end of each of its frames, feeds
// it the window's input and plays its sounds. Stepping stays with the caller (the real-time loop
// of Run, or a scripted player), so the same frames are drawn either way.
class DesktopSession {
public:
    // Null with a one-line reason when no window can be opened. Without a sound device the game
    // plays silently, with a warning.
    static std::unique_ptr<DesktopSession> Open(Runtime& rt, const WindowOptions& options, std::string* error);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Steps the runtime with the real clock until it is asked to quit (the window closed or
    // Application::Quit), holding to the target frame rate.
    void Run();
    // The frame last drawn, as a PNG.
    bool SaveScreenshot(const std::string& path, std::string* error) const;
    const gl::FrameStats& lastFrame() const { return _stats; }
    DesktopWindow& window() { return *_window; }
    // Draws and shows the current state now (the end-of-frame hook does this every frame).
    void DrawFrame();
    // Off: frames run without drawing, until DrawFrame; for tests that drive long stretches in a
    // window and look only at a few frames of them.
    void SetDrawEveryFrame(bool on) { _drawEveryFrame = on; }

private:
    explicit DesktopSession(Runtime& rt);
    void PumpEvents();

    Runtime& _rt;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<gl::FrameRenderer> _renderer;
    std::unique_ptr<SdlAudioOutput> _audio;
    SdlInputFeed _feed;
    gl::FrameStats _stats;
    int _hook = -1;
    bool _drawEveryFrame = true;
};

}  // namespace engine
