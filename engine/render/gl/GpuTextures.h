#pragma once
#include <GL/glew.h>

#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::gl {

// Texture assets carry names, not pixels: each is drawn as a pattern made from its name, so two
// textures look different and a textured face shows its grain. The video picture is a pattern
// animated by the playback time.
class GpuTextures {
public:
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    GLuint white() const { return _white; }
    GLuint For(const Texture* texture);
    // The video picture at time seconds (one shared texture, redrawn when the frame changes).
    GLuint Video(double seconds);

private:
    GLuint _white = 0;
    GLuint _video = 0;
    int _videoFrame = -1;
    std::unordered_map<const Texture*, GLuint> _textures;
};

}  // namespace engine::gl
