#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// An interface text label. Rich text tags are honoured only where supportRichText is set.
class TextLabel : public Graphic {
public:
    // The toolkit's text is dark grey until told otherwise, so it reads on a plain button.
    TextLabel() { color = {0.196f, 0.196f, 0.196f, 1}; }

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    bool supportRichText = false;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Off: a line longer than the box runs on instead of breaking at a space.
    bool wrap = true;
    // Text that does not fit its box is drawn smaller, down to resizeTextMinSize, rather than
    // spilling out of it.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    // A rim of outlineColor around each glyph keeps a text readable over any picture behind it
    // (a white sky and a night sky alike).
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};

    // What a reader sees: with rich text on, the <color=#RRGGBB>, </color>, <b> and </b> tags
    // are styling and not shown; with it off every character is shown as written.
    std::string VisibleText() const;

private:
    std::string _text;
};

}  // namespace engine
