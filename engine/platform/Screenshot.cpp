/*
 * Takes a screenshot through the session's capture function when one is set, and otherwise renders
 * the runtime into a hidden window's context that is created on demand and kept with the runtime.
 */
#include "engine/platform/Screenshot.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/gl/FrameRenderer.h"

namespace engine {

namespace {
// A hidden context made on the first headless screenshot and kept for the next ones.
struct OffscreenContext {
    // Declared before the renderer so that it is destroyed after it, while the context is still
    // needed.
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<gl::FrameRenderer> renderer;
    std::string failure;  // why there is none, once tried
};
}  // namespace

bool SaveScreenshot(Runtime& rt, const std::string& path, std::string* error) {
    if (auto* s = rt.TryGet<ScreenshotSource>(); s && s->capture) return s->capture(path, error);
    auto& off = rt.Get<OffscreenContext>();
    if (!off.renderer && off.failure.empty()) {
        WindowOptions o;
        o.hidden = true;
        // The window only supplies a context; the size of the picture comes from Screen below.
        o.width = o.height = 16;
        off.window = DesktopWindow::Open(o, &off.failure);
        if (off.window) off.renderer = gl::FrameRenderer::Create(&off.failure);
        if (!off.renderer) {
            off.window.reset();
            // An empty reason means "not tried yet", so a failure needs some text to keep later
            // calls from trying again.
            if (off.failure.empty()) off.failure = "unknown failure";
        }
    }
    if (!off.renderer) {
        if (error) *error = "no OpenGL context for an offscreen frame: " + off.failure;
        return false;
    }
    off.window->MakeCurrent();
    Runtime::Scope scope(rt);
    off.renderer->Render(rt, Screen::width(), Screen::height());
    return off.renderer->SavePng(path, error);
}

}  // namespace engine
