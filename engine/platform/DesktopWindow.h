#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A window never shown: an OpenGL context for drawing offscreen (tests, headless screenshots).
    bool hidden = false;
    std::string title = "Vellmor";
};

// An SDL window with an OpenGL 3.3 core context, its functions loaded through GLEW.
class DesktopWindow {
public:
    // Null with a one-line reason when there is no display or SDL, the context or GLEW fails.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string* error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* handle() const { return _window; }
    void MakeCurrent();
    // Pixels of the drawing surface, and the window's own size in the units mouse events use.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // 0 off, otherwise wait for a vertical blank per frame; applied only when it changes.
    void SetVSync(int count);
    void Resize(int width, int height);
    void Swap();

private:
    DesktopWindow() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _vsync = -1;
};

}  // namespace engine
