/*
 * Turns a string into positioned glyph quads: Parse strips the style tags into per-character
 * styles, then Build splits the characters into lines by measured width and places them. Fit
 * repeats Build at different sizes until a best-fit label fits its box or reaches its floor.
 * Measuring goes through FontAtlas::Get, so laying text out also rasterises its glyphs, and the
 * atlas must have its faces loaded first. Nothing is drawn here; the quads carry atlas coordinates
 * for the caller to batch.
 */
#include "engine/ui/gl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace engine::gl {

namespace {
struct Char {
    char32_t cp;
    bool bold;
    bool tinted;
    Color color;
};

bool Match(const std::u32string& s, size_t i, const char* tag) {
    for (size_t k = 0; tag[k]; ++k)
        if (i + k >= s.size() || s[i + k] != static_cast<char32_t>(tag[k])) return false;
    return true;
}

int Hex(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// The same tags TextLabel::VisibleText hides, turned into styles.
std::vector<Char> Parse(const std::string& text, bool rich) {
    std::u32string s = utf8::Decode(text);
    std::vector<Char> out;
    out.reserve(s.size());
    int bold = 0;
    std::vector<Color> colors;
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            if (Match(s, i, "<b>")) { ++bold; i += 3; continue; }
            // A closing tag with nothing open is swallowed and leaves the count at zero.
            if (Match(s, i, "</b>")) { bold = bold > 0 ? bold - 1 : 0; i += 4; continue; }
            if (Match(s, i, "</color>")) { if (!colors.empty()) colors.pop_back(); i += 8; continue; }
            // The full tag takes 15 characters: 8 up to the hash, 6 digits, then the bracket at
            // offset 14. With a bad digit it falls through and is shown as written.
            if (Match(s, i, "<color=#") && i + 15 <= s.size() && s[i + 14] == '>') {
                int v[6];
                bool ok = true;
                for (int k = 0; k < 6; ++k) ok = ok && (v[k] = Hex(s[i + 8 + static_cast<size_t>(k)])) >= 0;
                if (ok) {
                    // FF8000 becomes 1, 0.502, 0. The stack brings the outer colour back when an
                    // inner span ends.
                    colors.push_back({static_cast<float>(v[0] * 16 + v[1]) / 255, static_cast<float>(v[2] * 16 + v[3]) / 255,
                                      static_cast<float>(v[4] * 16 + v[5]) / 255, 1});
                    i += 15;
                    continue;
                }
            }
        }
        out.push_back({s[i], bold > 0, !colors.empty(), colors.empty() ? Color() : colors.back()});
        ++i;
    }
    return out;
}

FontAtlas::Face FaceOf(const Char& c) { return c.bold ? FontAtlas::Bold : FontAtlas::Regular; }
}  // namespace

TextLayout TextLayout::Build(FontAtlas& atlas, const std::string& text, bool richText, int pixelSize, float boxWidth,
                             float boxHeight, TextAnchor alignment, bool wrap) {
    TextLayout out;
    const std::vector<Char> chars = Parse(text, richText);
    const FontAtlas::Metrics m = atlas.metrics(FontAtlas::Regular, pixelSize);
    const float lineHeight = std::ceil(m.ascent - m.descent + m.lineGap);
    out.lineHeight = lineHeight;

    // Lines as index ranges, broken at newlines and, when wrapping, at the last space that fits.
    struct Line { size_t begin, end; float width; };
    std::vector<Line> lines;
    auto advance = [&](size_t i) {
        float a = atlas.Get(FaceOf(chars[i]), pixelSize, chars[i].cp).advance;
        if (i + 1 < chars.size()) a += atlas.Kerning(FaceOf(chars[i]), pixelSize, chars[i].cp, chars[i + 1].cp);
        return a;
    };
    size_t start = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == '\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float a = advance(i);
        // With 10 pixel characters and a box of 50, "aaa bbb" overflows at the second b: the line
        // ends at the space with width 30, and the first b is measured again for the new line.
        // Testing i > start avoids empty lines in a box narrower than a glyph.
        if (wrap && boxWidth > 0 && width + a > boxWidth && i > start) {
            if (lastSpace != std::string::npos && lastSpace > start) {
                lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
                width = 0;
                for (size_t k = start; k < i; ++k) width += advance(k);
            } else {
                lines.push_back({start, i, width});
                start = i;
                width = 0;
            }
            lastSpace = std::string::npos;
        }
        if (chars[i].cp == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a wrapped line is centred or right-aligned
            // without the space it breaks at.
            widthAtSpace = width;
        }
        width += a;
    }
    // Pushed even when empty, so an empty text still has one line and a place for the caret.
    lines.push_back({start, chars.size(), width});

    // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    const int col = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;  // upper, middle, lower
    const float total = lineHeight * static_cast<float>(lines.size());
    out.height = total;
    out.pixelSize = pixelSize;
    for (const Line& line : lines) out.width = std::max(out.width, line.width);
    float top = row == 0 ? 0 : row == 1 ? (boxHeight - total) * 0.5f : boxHeight - total;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = col == 0 ? 0 : col == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width;
        x = std::floor(x);
        const float lineTop = std::floor(top + lineHeight * static_cast<float>(li));
        const float baseline = lineTop + std::round(m.ascent);
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& g = atlas.Get(FaceOf(chars[i]), pixelSize, chars[i].cp);
            if (g.width > 0) {
                // x keeps its fraction and just the drawn position is rounded, so errors do not
                // add up: advances of 7.4 put glyphs at 0, 7 and 15.
                float x0 = std::round(x) + static_cast<float>(g.xOffset), y0 = baseline + static_cast<float>(g.yOffset);
                out.quads.push_back({x0, y0, x0 + static_cast<float>(g.width), y0 + static_cast<float>(g.height), g.u0,
                                     g.v0, g.u1, g.v1, chars[i].tinted, chars[i].color});
            }
            x += advance(i);
        }
        out.caretX = x;
        out.caretY = lineTop;
    }
    return out;
}

TextLayout TextLayout::Fit(FontAtlas& atlas, const TextLabel& label, float scale, float boxWidth, float boxHeight) {
    auto build = [&](int px) {
        return Build(atlas, label.text(), label.supportRichText, px, boxWidth, boxHeight, label.alignment, label.wrap);
    };
    const int full = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
    TextLayout best = build(full);
    if (!label.resizeTextForBestFit || best.FitsIn(boxWidth, boxHeight)) return best;
    // The largest size that fits, by halving the range between the floor and the full size.
    int lo = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.resizeTextMinSize) * scale)));
    // No smaller size is allowed, so the full-size layout stands even though it spills.
    if (lo >= full) return best;
    int hi = full - 1;
    best = build(lo);
    if (!best.FitsIn(boxWidth, boxHeight)) return best;
    while (lo < hi) {
        // best is the layout at lo throughout. Rounding mid up makes lo advance when two sizes
        // remain. From 20 to 27, with 25 the largest that fits, mid goes 24, 26, 25.
        const int mid = (lo + hi + 1) / 2;
        TextLayout t = build(mid);
        if (t.FitsIn(boxWidth, boxHeight)) {
            lo = mid;
            best = std::move(t);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::gl
