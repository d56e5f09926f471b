#pragma once
#include <GL/glew.h>

#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::gl {

// A texture asset's pixels are uploaded on first use and again when they change; one without
// pixels draws as a light grain. The video picture is a pattern animated by the playback time.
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
    GLuint _grain = 0;
    int _videoFrame = -1;
    struct Uploaded {
        GLuint id = 0;
        int revision = -1;
    };
    std::unordered_map<const Texture*, Uploaded> _textures;
};

}  // namespace engine::gl
