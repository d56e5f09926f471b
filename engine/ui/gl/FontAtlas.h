#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

namespace engine::gl {

// Glyphs of the DejaVu fonts (and of the icon font, when installed) rasterised on demand into one texture at the pixel sizes they are
// drawn at. A block of the texture is opaque, so solid rectangles draw from the same texture and
// a whole canvas goes out in one batch.
class FontAtlas {
public:
    enum Face { Regular = 0, Bold = 1, Icons = 2 };
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
        int width = 0, height = 0;             // bitmap size in pixels
        int xOffset = 0, yOffset = 0;          // from the pen on the baseline to the bitmap's top left (y down)
        float advance = 0;
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    };

    static constexpr int kSize = 2048;

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the fonts from the system font folder and makes the texture; false with the reason.
    bool Init(std::string* error);
    // Only the fonts, for measuring text where nothing is drawn (no texture is made).
    bool LoadFaces(std::string* error);
    // The icon font is optional: without it icons are drawn as patterns.
    bool hasIcons() const { return !_fonts[Icons].data.empty(); }
    GLuint texture() const { return _texture; }
    // The centre of the opaque block, for solid quads.
    float whiteU() const { return _whiteU; }
    float whiteV() const { return _whiteV; }

    const Glyph& Get(Face face, int pixelSize, uint32_t codepoint);
    Metrics metrics(Face face, int pixelSize) const;
    float Kerning(Face face, int pixelSize, uint32_t a, uint32_t b) const;
    // Uploads glyphs rasterised since the last call.
    void Flush();

private:
    struct Font {
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
    };
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    Font _fonts[3];
    GLuint _texture = 0;
    std::vector<uint8_t> _pixels;
    bool _dirty = false;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    float _whiteU = 0, _whiteV = 0;
    std::unordered_map<uint64_t, Glyph> _glyphs;
};

}  // namespace engine::gl
