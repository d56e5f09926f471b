/*
 * Holds the one style the whole process shares, lets a scope save and restore it, and measures the
 * contrast of two colours.
 */
#include "content/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace content::ui {

namespace {
Style& Current() {
    static Style s;
    return s;
}

float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
}  // namespace

const Style& style() { return Current(); }

StyleScope::StyleScope() : _saved(Current()) {}
// Nested scopes must end innermost first, since each restores the whole style it copied.
StyleScope::~StyleScope() { Current() = _saved; }
Style* StyleScope::operator->() { return &Current(); }

float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace content::ui
