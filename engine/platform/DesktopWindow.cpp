#include "engine/platform/DesktopWindow.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // Without a display SDL falls back to drivers that draw nowhere: good for hidden contexts,
    // but a window the player is to see needs a screen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
        return fail("no display, only SDL's '" + driver + "' video driver");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->_window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) return fail(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // GLEW on a core context may leave a harmless GL_INVALID_ENUM behind; clear it.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Without an X display (an EGL context, drawn offscreen) GLEW has loaded the OpenGL functions
    // and only fails to find GLX's own, which nothing here uses.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) return fail(std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)));
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }

void DesktopWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void DesktopWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void DesktopWindow::SetVSync(int count) {
    int want = count > 0 ? 1 : 0;
    if (want == _vsync) return;
    _vsync = want;
    SDL_GL_SetSwapInterval(want);
}

void DesktopWindow::Resize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

void DesktopWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace engine
