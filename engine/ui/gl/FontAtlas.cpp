/*
 * Turns font outlines into coverage bitmaps, packs them in rows into one square single-channel
 * buffer and copies that buffer to a GL texture. Get rasterises a glyph when its face, size and
 * codepoint are first asked for, then answers from a cache; metrics and Kerning scale the font's
 * own units and leave the buffer alone. New pixels stay on the CPU until Flush, so callers flush
 * after their last Get and before drawing. A full buffer is wiped and packed afresh, which also
 * drops the cached glyphs.
 */
#include "engine/ui/gl/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::gl {

namespace {
const char* const kFontFiles[3] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"};
constexpr int kWhiteBlock = 4;
constexpr int kPadding = 1;

// Packs the parts into separate bits: face from bit 56, size from bit 32, codepoint below. Get
// clamps the size to 255 first, so it cannot run into the face.
uint64_t Key(int face, int size, uint32_t cp) {
    return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size) << 32) | cp;
}
}  // namespace

FontAtlas::~FontAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::LoadFaces(std::string* error) {
    for (int i = 0; i < 3; ++i) {
        std::ifstream in(kFontFiles[i], std::ios::binary);
        _fonts[i].data.assign(std::istreambuf_iterator<char>(in), {});
        // stb_truetype keeps a pointer into the file bytes, so data must stay in place as long as
        // info is used. An emptied vector marks the face as not loaded.
        if (_fonts[i].data.empty() ||
            !stbtt_InitFont(&_fonts[i].info, _fonts[i].data.data(), stbtt_GetFontOffsetForIndex(_fonts[i].data.data(), 0))) {
            _fonts[i].data.clear();
            if (i == Icons) break;
            if (error) *error = std::string("cannot load the font ") + kFontFiles[i];
            return false;
        }
    }
    // Gives a measuring-only atlas a buffer, since Get writes pixels even when no texture exists.
    if (_pixels.empty()) {
        _pixels.assign(static_cast<size_t>(kSize) * kSize, 0);
        Reset();
    }
    return true;
}

bool FontAtlas::Init(std::string* error) {
    if (!LoadFaces(error)) return false;
    _pixels.assign(static_cast<size_t>(kSize) * kSize, 0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The assign above wiped the opaque block that LoadFaces may have placed; Reset puts it back
    // and marks the buffer for upload.
    Reset();
    return true;
}

void FontAtlas::Reset() {
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _glyphs.clear();
    _penX = _penY = _rowHeight = 0;
    int x = 0, y = 0;
    Place(kWhiteBlock, kWhiteBlock, x, y);
    for (int j = 0; j < kWhiteBlock; ++j)
        for (int i = 0; i < kWhiteBlock; ++i) _pixels[static_cast<size_t>((y + j) * kSize + x + i)] = 255;
    // The middle of the block, 2 / 2048 with the block at 0, keeps linear filtering among opaque
    // texels.
    _whiteU = (static_cast<float>(x) + kWhiteBlock * 0.5f) / kSize;
    _whiteV = (static_cast<float>(y) + kWhiteBlock * 0.5f) / kSize;
    _dirty = true;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
    // With the pen at 2040 a glyph 10 wide needs 2051 columns, so it opens a new row below the
    // tallest glyph of the current one.
    if (_penX + w + kPadding > kSize) {
        _penX = 0;
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    if (_penY + h + kPadding > kSize || w + kPadding > kSize) return false;
    x = _penX;
    y = _penY;
    _penX += w + kPadding;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Get(Face face, int pixelSize, uint32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, 255);
    const uint64_t key = Key(face, pixelSize, codepoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    static const Glyph kNone;
    if (_fonts[face].data.empty()) return kNone;
    const stbtt_fontinfo& info = _fonts[face].info;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // Glyph 0 means the font lacks the character. Text faces show a question mark instead, cached
    // under the codepoint asked for.
    if (glyph == 0 && codepoint != '?' && face != Icons) glyph = stbtt_FindGlyphIndex(&info, '?');
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &adv, &lsb);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.advance = static_cast<float>(adv) * scale;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xOffset = x0;
    g.yOffset = y0;
    // A space has an empty box: it takes no room in the atlas and just its metrics are cached.
    if (g.width > 0 && g.height > 0) {
        int px, py;
        if (!Place(g.width, g.height, px, py)) {
            // Full: start over; glyphs of this frame are rasterised again as they are asked for.
            Reset();
            Place(g.width, g.height, px, py);
        }
        stbtt_MakeGlyphBitmap(&info, &_pixels[static_cast<size_t>(py * kSize + px)], g.width, g.height, kSize, scale,
                              scale, glyph);
        g.u0 = static_cast<float>(px) / kSize;
        g.v0 = static_cast<float>(py) / kSize;
        g.u1 = static_cast<float>(px + g.width) / kSize;
        g.v1 = static_cast<float>(py + g.height) / kSize;
        _dirty = true;
    }
    // Inserted after a possible Reset, which would have erased it. The reference stays valid until
    // the next Reset clears the map.
    return _glyphs.emplace(key, g).first->second;
}

FontAtlas::Metrics FontAtlas::metrics(Face face, int pixelSize) const {
    const stbtt_fontinfo& info = _fonts[face].info;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(std::clamp(pixelSize, 1, 255)));
    int a, d, g;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    return {static_cast<float>(a) * scale, static_cast<float>(d) * scale, static_cast<float>(g) * scale};
}

float FontAtlas::Kerning(Face face, int pixelSize, uint32_t a, uint32_t b) const {
    const stbtt_fontinfo& info = _fonts[face].info;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(std::clamp(pixelSize, 1, 255)));
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b))) * scale;
}

void FontAtlas::Flush() {
    if (!_dirty || !_texture) return;
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    _dirty = false;
}

}  // namespace engine::gl
