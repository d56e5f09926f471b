/*
 * Owns one depth texture and its framebuffer, both created on the first Begin, which must run
 * before the shadow casters are drawn and before the lit pass samples texture().
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>

namespace engine::gl {

ShadowMap::~ShadowMap() {
    if (_texture) glDeleteTextures(1, &_texture);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
}

// Steps outside 0..3 are clamped: 2 gives 2048, 7 gives 4096.
int ShadowMap::SizeForStep(int step) { return 512 << std::clamp(step, 0, 3); }

void ShadowMap::Begin(int size, bool filtered) {
    if (size != _size) {
        if (_texture) glDeleteTextures(1, &_texture);
        if (!_fbo) glGenFramebuffers(1, &_fbo);
        // A resize gives a new texture name, so callers should read texture() again after Begin.
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shader's sampler2DShadow needs compare mode; a lookup passes where the reference is
        // at or nearer than the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        _size = size;
        // Matches the linear filters just set, so a hard-edged request still switches to nearest
        // below.
        _filtered = true;
    }
    if (filtered != _filtered) {
        glBindTexture(GL_TEXTURE_2D, _texture);
        const GLint f = filtered ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        _filtered = filtered;
    }
    // Framebuffer and viewport stay set on return; the caller restores its own.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
