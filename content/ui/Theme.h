#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLabel.h"

namespace content::ui {

// Every colour, size and alignment the widget builders use, in one place. Scenes read it through
// style() and change it only for a stretch of building with a StyleScope, so a scene never keeps
// colours of its own and every screen reads alike.
struct Style {
    engine::Color backdrop{0.02f, 0.03f, 0.05f, 0.72f};  // dims the screen behind a window
    engine::Color panel{0.110f, 0.141f, 0.188f, 1};      // windows and plates, opaque
    engine::Color button{0.176f, 0.373f, 0.561f, 1};
    engine::Color pressed{0.122f, 0.267f, 0.408f, 1};
    engine::Color disabled{0.290f, 0.310f, 0.341f, 1};
    engine::Color text{0.957f, 0.965f, 0.973f, 1};
    engine::Color accent{0.941f, 0.659f, 0.188f, 1};     // what is chosen, prices, highlights
    engine::Color textOnAccent{0.102f, 0.102f, 0.102f, 1};
    engine::Color field{0.957f, 0.965f, 0.973f, 1};
    engine::Color fieldText{0.067f, 0.067f, 0.067f, 1};
    engine::Color outline{0, 0, 0, 0.85f};               // the rim of texts over the 3D view
    engine::Color icon{0.957f, 0.965f, 0.973f, 1};
    engine::Color coin{0.949f, 0.761f, 0.188f, 1};

    engine::TextAnchor captionAlignment = engine::TextAnchor::MiddleCenter;
    engine::TextAnchor labelAlignment = engine::TextAnchor::MiddleCenter;
    int fontSize = 22;
    int minFontSize = 12;
    float padding = 8;  // between a plate's edge and its caption  // best fit never shrinks a text below this
    // Labels built outside a plate carry a rim so they read over a bright sky and a night alike.
    bool labelOutline = true;
    engine::Vector2 iconButtonSize{110, 110};
    // Every canvas keeps this area in view at any window size.
    engine::Vector2 referenceResolution{1280, 720};
};

const Style& style();

// Changes the style for the builders called while it lives, then puts the old one back:
//   { ui::StyleScope s; s->captionAlignment = engine::TextAnchor::MiddleLeft; ui::Button(...); }
class StyleScope {
public:
    StyleScope();
    ~StyleScope();
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;
    Style* operator->();

private:
    Style _saved;
};

// The contrast of two opaque colours as the web's accessibility guidelines measure it, from 1
// (alike) to 21 (black on white); readable text needs 4.5.
float ContrastRatio(engine::Color a, engine::Color b);

}  // namespace content::ui
