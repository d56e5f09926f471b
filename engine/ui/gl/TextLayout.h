#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/gl/FontAtlas.h"

namespace engine::gl {

// A text placed in a box: glyph rectangles in pixels from the box's top left (y down), word-wrapped
// at the box's width and aligned as the label asks. With rich text on, <color=#RRGGBB> and <b>
// style the characters they enclose instead of showing.
struct TextLayout {
    struct Quad {
        float x0, y0, x1, y1;  // pixels, y down
        float u0, v0, u1, v1;
        bool tinted;           // a <color> span: color replaces the label's colour
        Color color;
    };
    std::vector<Quad> quads;
    float caretX = 0, caretY = 0, lineHeight = 0;  // where the next character would go (top of its line)
    float width = 0, height = 0;                    // of the widest line, and of all lines

    static TextLayout Build(FontAtlas& atlas, const std::string& text, bool richText, int pixelSize, float boxWidth,
                            float boxHeight, TextAnchor alignment, bool wrap = true);
    // The label's text laid out in its box of boxWidth x boxHeight pixels, at its size times
    // scale; a best-fit label shrinks (not below its floor) until the text fits.
    static TextLayout Fit(FontAtlas& atlas, const TextLabel& label, float scale, float boxWidth, float boxHeight);
    bool FitsIn(float boxWidth, float boxHeight) const {
        return width <= boxWidth + 0.5f && height <= boxHeight + 0.5f;
    }
    int pixelSize = 0;
};

}  // namespace engine::gl
