#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace engine::gl {

// Where a frame is drawn: a colour and depth framebuffer with the anti-aliasing sample count,
// resolved into a plain one that the window shows and screenshots read.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Sizes the buffers (rebuilt only when size or samples change); samples 0 draws directly
    // into the resolve buffer. Returns the framebuffer to draw into.
    GLuint Prepare(int width, int height, int samples);
    // Resolves the samples into the plain buffer, once per drawn frame.
    void Resolve() const;
    // Shows the frame in framebuffer dest. Samples of the same size are resolved straight into
    // dest, which spares a full-screen copy; the plain buffer is resolved only if it is read.
    void BlitTo(GLuint dest, int destWidth, int destHeight);
    // The resolved picture as RGBA rows from the top (images), or from the bottom as OpenGL keeps
    // them (texture pixels).
    void Read(std::vector<uint8_t>& rgba, bool topFirst = true) const;
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

private:
    void Free();

    GLuint _msFbo = 0, _msColor = 0, _msDepth = 0;
    GLuint _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = -1;
    mutable bool _resolved = true;
    // Cleared when a driver refuses to resolve into the window (its format differs from ours).
    bool _directResolve = true;
};

}  // namespace engine::gl
