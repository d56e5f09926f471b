#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FrameTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/gl/UiRenderer.h"

namespace engine {
class Runtime;
}

namespace engine::gl {

// One frame of a runtime as the player sees it: the scene through every camera, then the
// interface, anti-aliased as the quality settings ask. Needs a current OpenGL 3.3 context.
class FrameRenderer {
public:
    // Null with the reason when the shaders or the fonts cannot be set up.
    static std::unique_ptr<FrameRenderer> Create(std::string* error);

    FrameStats Render(Runtime& rt, int width, int height);
    // Shows the last frame in framebuffer 0 (the window) of that size.
    void Present(int width, int height);
    // The last frame as RGBA rows from the top.
    void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // The last frame as a PNG file; false with the reason.
    bool SavePng(const std::string& path, std::string* error) const;
    // The parts alone as a picture of shot's size, RGBA rows bottom first, anti-aliased apart
    // from the frame (the next frame is not disturbed).
    void RenderPicture(const std::vector<PicturePart>& parts, const PictureView& view, const PictureShot& shot,
                       std::vector<uint8_t>& rgba);

private:
    FrameRenderer() = default;

    SceneRenderer _scene;
    UiRenderer _ui;
    FrameTarget _target;
    FrameTarget _picture;
    FrameStats* _stats = nullptr;
    Runtime* _rt = nullptr;
};

}  // namespace engine::gl
