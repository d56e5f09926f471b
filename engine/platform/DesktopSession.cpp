/*
 * Joins a runtime to a desktop window, a renderer, sound output and SDL input. Open creates these
 * and installs callbacks in the runtime; Run then steps the runtime until quit is requested, and
 * the end-of-frame hook draws, feeds sound and reads events inside each step. The callbacks hold
 * plain pointers to the session, so the destructor takes them out again, and the runtime must
 * outlive the session.
 */
#include "engine/platform/DesktopSession.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
// What "the platform default" frame rate means on the desktop without v-sync.
constexpr int kDefaultFrameRate = 60;
}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::Open(Runtime& rt, const WindowOptions& options, std::string* error) {
    std::unique_ptr<DesktopSession> s(new DesktopSession(rt));
    // The window comes first because the renderer needs its GL context. Both failing exits leave
    // before isHeadless is changed, whereas missing sound is only a warning.
    s->_window = DesktopWindow::Open(options, error);
    if (!s->_window) return nullptr;
    s->_renderer = gl::FrameRenderer::Create(error);
    if (!s->_renderer) return nullptr;
    Runtime::Scope scope(rt);
    rt.Get<ApplicationState>().isHeadless = false;
    int w = 0, h = 0;
    s->_window->DrawableSize(w, h);
    Screen::SetResolution(w, h);
    std::string why;
    s->_audio = SdlAudioOutput::Open(&why);
    if (s->_audio) {
        SdlAudioOutput* out = s->_audio.get();
        AudioSystem::Current().SetClock([out] { return out->playedSeconds(); });
    } else {
        Log::Warning("Sound is off: " + why);
    }
    // The plain pointer stays good after the return, as moving the unique_ptr does not move the
    // session.
    DesktopSession* self = s.get();
    s->_hook = rt.AddFrameHook(FramePhase::EndOfFrame, [self] {
        // DrawFrame feeds the sound itself, so the other branch does it only when drawing is off;
        // otherwise the output would run dry. Events come last, so the next step is the first to
        // see them whole.
        if (self->_drawEveryFrame) self->DrawFrame();
        else if (self->_audio) self->_audio->Pump(AudioSystem::Current());
        self->PumpEvents();
    });
    rt.Get<ScreenshotSource>().capture = [self](const std::string& path, std::string* err) {
        return self->SaveScreenshot(path, err);
    };
    rt.Get<PictureSource>().render = [self](const std::vector<PicturePart>& parts, const PictureView& view,
                                            const PictureShot& shot, std::vector<uint8_t>& rgba, std::string*) {
        // A picture may be asked for outside DrawFrame, so the GL context is made current first.
        self->_window->MakeCurrent();
        self->_renderer->RenderPicture(parts, view, shot, rgba);
        return true;
    };
    SDL_StartTextInput();
    return s;
}

DesktopSession::DesktopSession(Runtime& rt) : _rt(rt) {}

DesktopSession::~DesktopSession() {
    if (_hook >= 0) _rt.RemoveFrameHook(_hook);
    Runtime::Scope scope(_rt);
    _rt.Get<ScreenshotSource>().capture = nullptr;
    _rt.Get<PictureSource>().render = nullptr;
    // The clock reads the output through a plain pointer, so it has to go before the output does.
    if (_audio) AudioSystem::Current().SetClock(nullptr);
    _audio.reset();
    // Freed here, while the window and its GL context still exist.
    _renderer.reset();
}

void DesktopSession::DrawFrame() {
    Runtime::Scope scope(_rt);
    int w = 0, h = 0;
    _window->DrawableSize(w, h);
    // Picks up a resize before rendering, so the frame and Screen agree on the size.
    if (w != Screen::width() || h != Screen::height()) Screen::SetResolution(w, h);
    _window->SetVSync(QualitySettings::vSyncCount());
    _stats = _renderer->Render(_rt, w, h);
    _renderer->Present(w, h);
    _window->Swap();
    if (_audio) _audio->Pump(AudioSystem::Current());
}

void DesktopSession::PumpEvents() {
    Runtime::Scope scope(_rt);
    InputSystem& input = InputSystem::Current();
    // Window units and pixels differ on high-density screens, for example 1280x720 against
    // 2560x1440, so the feed gets both sizes.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    _window->WindowSize(ww, wh);
    _window->DrawableSize(dw, dh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            _rt.RequestQuit();
            // The rest of the queue is still drained; Run notices the request after the current
            // step.
            continue;
        }
        _feed.Feed(e, input, ww, wh, dw, dh);
    }
}

void DesktopSession::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_rt.quitRequested()) {
        // Ends the last frame's time and starts this one's, so the delay below is counted in the
        // next dt.
        const Uint64 start = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) counts as a tenth of a second at most.
        float dt = static_cast<float>(static_cast<double>(start - last) / frequency);
        dt = dt > 0.1f ? 0.1f : dt;
        last = start;
        _rt.Step(dt);
        int target;
        {
            Runtime::Scope scope(_rt);
            target = Application::targetFrameRate();
            // With v-sync on, a target of 0 skips the delay because the buffer swap already waits.
            if (target <= 0) target = QualitySettings::vSyncCount() > 0 ? 0 : kDefaultFrameRate;
        }
        if (target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            const double wait = 1.0 / target - spent;
            // At 60 frames a second with 10 ms spent, about 6.67 ms remain and the cast makes that
            // 6. Rounding down avoids asking for too long a sleep.
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
}

bool DesktopSession::SaveScreenshot(const std::string& path, std::string* error) const {
    return _renderer->SavePng(path, error);
}

}  // namespace engine
