/*
 * Owns a plain framebuffer and, when samples are asked for, a multisampled one beside it. Prepare
 * comes first and returns the one to draw into; BlitTo and Read then take the picture out. The
 * _resolved flag links them: Prepare clears it when there are samples and Resolve sets it, so the
 * plain buffer is filled at most once per Prepare. The OpenGL context must be current for all of
 * this, destruction included.
 */
#include "engine/render/gl/FrameTarget.h"

#include <algorithm>
#include <cstring>

namespace engine::gl {

FrameTarget::~FrameTarget() { Free(); }

// OpenGL ignores the name 0 when deleting, so this also works before the first Prepare or without
// sample buffers. Zeroing _msFbo matters to Prepare, which reads it as "no multisampling".
void FrameTarget::Free() {
    GLuint rbs[] = {_msColor, _msDepth, _color, _depth};
    glDeleteRenderbuffers(4, rbs);
    GLuint fbos[] = {_msFbo, _fbo};
    glDeleteFramebuffers(2, fbos);
    _msFbo = _msColor = _msDepth = _fbo = _color = _depth = 0;
}

GLuint FrameTarget::Prepare(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Clamped before the comparison below: if 8 is asked and the driver allows 4, the stored 4
        // matches next time and nothing is rebuilt.
        samples = std::min(samples, static_cast<int>(most));
    }
    if (width != _width || height != _height || samples != _samples) {
        Free();
        auto make = [&](GLuint& fbo, GLuint& color, GLuint& depth, int n) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        };
        make(_fbo, _color, _depth, 0);
        if (samples > 0) make(_msFbo, _msColor, _msDepth, samples);
        _width = width;
        _height = height;
        _samples = samples;
    }
    // Set on every call, even without a rebuild, since the coming drawing makes the last resolve
    // stale.
    _resolved = !_msFbo;
    return _msFbo ? _msFbo : _fbo;
}

void FrameTarget::Resolve() const {
    if (_resolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _resolved = true;
}

void FrameTarget::BlitTo(GLuint dest, int destWidth, int destHeight) {
    // OpenGL does not scale while resolving samples, so a 1280x720 frame goes straight only into a
    // 1280x720 window; other sizes pass through the plain buffer.
    if (!_resolved && _directResolve && destWidth == _width && destHeight == _height) {
        // Empties old errors so that the check after the blit sees only its own.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, dest);
        // _resolved stays false here, so a later Read still resolves the samples.
        if (glGetError() == GL_NO_ERROR) return;
        // Nothing sets this back, so the refused blit is tried once per target; this frame carries
        // on below.
        _directResolve = false;
    }
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, destWidth, destHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, dest);
}

void FrameTarget::Read(std::vector<uint8_t>& rgba, bool topFirst) const {
    Resolve();
    rgba.resize(static_cast<size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Keeps rows tightly packed: under an alignment of 8, a row 3 pixels wide would take 16 bytes
    // instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (!topFirst) return;
    // OpenGL reads from the bottom row up; images are stored from the top.
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inwards; with height 5, rows 0 and 4 then 1 and 3 trade places and
    // row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = &rgba[static_cast<size_t>(y) * row];
        uint8_t* b = &rgba[static_cast<size_t>(_height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine::gl
