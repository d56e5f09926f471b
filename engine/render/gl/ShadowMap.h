#pragma once
#include <GL/glew.h>

namespace engine::gl {

// The sun's depth map: a square depth texture compared in the lit shader.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The resolution of a quality step 0..3 (512 to 4096 texels a side).
    static int SizeForStep(int step);
    // Makes the map size x size (kept when it already is) and binds it for drawing. A filtered
    // map compares four texels per lookup and blends them (soft edges); else one (hard edges).
    void Begin(int size, bool filtered);
    GLuint texture() const { return _texture; }
    int size() const { return _size; }

private:
    GLuint _fbo = 0, _texture = 0;
    int _size = 0;
    bool _filtered = true;
};

}  // namespace engine::gl
