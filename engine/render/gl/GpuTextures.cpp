/*
 * Hands out GL texture names for drawing, creating most of them on first demand and keeping them
 * until the destructor deletes them. For chooses between a white texel, one shared grain and the
 * asset's own upload, while Video repaints a single animated picture. Uploads leave their texture
 * bound on the active unit, so callers need a current GL context and bind the returned name
 * themselves.
 */
#include "engine/render/gl/GpuTextures.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::gl {

namespace {
constexpr int kSize = 64;
constexpr int kVideoSize = 128;

void Upload(GLuint id, int w, int h, const std::vector<uint8_t>& rgba, bool smooth) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Specifying the whole image again lets a later revision change size under the same name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The default minifying filter expects mipmaps, so an unsmoothed texture, which gets none,
    // must be set to plain nearest to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint Make(int w, int h, const std::vector<uint8_t>& rgba, bool smooth = true) {
    GLuint id = 0;
    glGenTextures(1, &id);
    Upload(id, w, h, rgba, smooth);
    return id;
}

// Light grain around white, so the material colour still rules the look.
std::vector<uint8_t> Grain() {
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A hash of the position, so the grain is the same on each run; its low byte gives
            // greys from about 230 to 255.
            uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
            h = (h ^ (h >> 13)) * 0x5bd1e995u;
            float v = 0.9f + 0.1f * static_cast<float>(h & 0xff) / 255.0f;
            auto b = static_cast<uint8_t>(std::lround(v * 255));
            uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    return px;
}
}  // namespace

GpuTextures::GpuTextures() { _white = Make(1, 1, {255, 255, 255, 255}); }

GpuTextures::~GpuTextures() {
    glDeleteTextures(1, &_white);
    if (_video) glDeleteTextures(1, &_video);
    if (_grain) glDeleteTextures(1, &_grain);
    for (auto& [t, u] : _textures) glDeleteTextures(1, &u.id);
}

GLuint GpuTextures::For(const Texture* texture) {
    if (!texture) return _white;
    if (texture->pixels().empty()) {
        if (!_grain) _grain = Make(kSize, kSize, Grain());
        return _grain;
    }
    // A new entry starts with id 0 and revision -1, so a first use falls through to the upload.
    Uploaded& u = _textures[texture];
    if (u.revision == texture->revision()) return u.id;
    if (!u.id) glGenTextures(1, &u.id);
    Upload(u.id, texture->width(), texture->height(), texture->pixels(), texture->smooth());
    u.revision = texture->revision();
    return u.id;
}

GLuint GpuTextures::Video(double seconds) {
    // Time is cut into 25 steps a second: 1.00 and 1.03 both give frame 25 and share a picture,
    // 1.05 gives 26.
    const int frame = static_cast<int>(seconds * 25);
    if (_video && frame == _videoFrame) return _video;
    _videoFrame = frame;
    std::vector<uint8_t> px(kVideoSize * kVideoSize * 4);
    const float t = static_cast<float>(frame) / 25.0f;
    for (int y = 0; y < kVideoSize; ++y)
        for (int x = 0; x < kVideoSize; ++x) {
            float u = static_cast<float>(x) / kVideoSize, v = static_cast<float>(y) / kVideoSize;
            uint8_t* p = &px[static_cast<size_t>((y * kVideoSize + x) * 4)];
            // 127 + 127 * sin stays within 0 to 254, so the cast to a byte cannot overflow.
            p[0] = static_cast<uint8_t>(127 + 127 * std::sin(6.28f * (u + t * 0.3f)));
            p[1] = static_cast<uint8_t>(127 + 127 * std::sin(6.28f * (v * 2 - t * 0.5f)));
            p[2] = static_cast<uint8_t>(127 + 127 * std::sin(6.28f * (u + v + t * 0.2f)));
            p[3] = 255;
        }
    if (!_video) {
        _video = Make(kVideoSize, kVideoSize, px);
    } else {
        // Size and format stay fixed, so later frames refill the storage; the smaller mipmap
        // levels must follow or distant draws would show an old frame.
        glBindTexture(GL_TEXTURE_2D, _video);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kVideoSize, kVideoSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return _video;
}

}  // namespace engine::gl
