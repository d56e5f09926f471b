/*
 * Draws a runtime's frame into an offscreen target and then shows, reads or saves it from there.
 * Render draws the scene first and the interface over it; Present, ReadPixels and SavePng use what
 * the last Render left. Text meshes are drawn inside the scene pass by a callback that Create
 * installs, and it finds the runtime and the counters through two members set only while Render
 * runs. Pictures of parts go to a target of their own.
 */
#include "engine/render/gl/FrameRenderer.h"

#include <stb_image_write.h>

#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"

namespace engine::gl {

std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string* error) {
    std::unique_ptr<FrameRenderer> f(new FrameRenderer());
    if (!f->_scene.Init(error) || !f->_ui.Init(error)) return nullptr;
    // The callback keeps a plain pointer, which stays good because the object lives on the heap
    // and owns the scene renderer that holds the callback.
    FrameRenderer* self = f.get();
    f->_scene.SetWorldPass([self](Camera&, const Matrix4x4& viewProj) {
        if (self->_rt && self->_stats) self->_stats->drawCalls += self->_ui.RenderTextMeshes(*self->_rt, viewProj);
    });
    return f;
}

FrameStats FrameRenderer::Render(Runtime& rt, int width, int height) {
    // Opened first because the quality settings read below belong to the current runtime.
    Runtime::Scope scope(rt);
    FrameStats stats;
    _rt = &rt;
    _stats = &stats;
    GLuint fbo = _target.Prepare(width, height, QualitySettings::antiAliasing());
    if (_target.samples() > 0) glEnable(GL_MULTISAMPLE);
    _scene.Render(rt, fbo, _target.width(), _target.height(), stats);
    // Whatever framebuffer and viewport the scene pass left bound, the interface must cover the
    // whole of this target.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, _target.width(), _target.height());
    stats.drawCalls += _ui.RenderCanvases(rt, _target.width(), _target.height());
    // Cleared because stats is a local that ends with this call.
    _stats = nullptr;
    _rt = nullptr;
    return stats;
}

void FrameRenderer::Present(int width, int height) { _target.BlitTo(0, width, height); }

void FrameRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    _target.Read(rgba);
    width = _target.width();
    height = _target.height();
}

void FrameRenderer::RenderPicture(const std::vector<PicturePart>& parts, const PictureView& view,
                                  const PictureShot& shot, std::vector<uint8_t>& rgba) {
    // Small pictures show their stair-stepped edges most, so they are always smoothed.
    constexpr int kPictureSamples = 4;
    GLuint fbo = _picture.Prepare(shot.width, shot.height, kPictureSamples);
    glEnable(GL_MULTISAMPLE);
    _scene.RenderParts(parts, view, shot.backdrop, fbo, _picture.width(), _picture.height());
    _picture.Read(rgba, false);
    // A picture is opaque whatever blending left in its alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool FrameRenderer::SavePng(const std::string& path, std::string* error) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    // A target's size is 0 until its first Prepare, which raises both sides to at least 1.
    if (w <= 0 || h <= 0) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    // The picture is opaque whatever the interface's blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::gl
