/*
 * Strips styling tags from a label's text in one pass: a '<' that opens a supported tag skips the
 * whole tag, and anything else, malformed tags included, is copied as written.
 */
#include "engine/ui/TextLabel.h"

#include <cctype>

namespace engine {

namespace {
// The cast is needed because isxdigit is undefined for negative values, which UTF-8 bytes become
// where char is signed.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Length of a supported tag starting at i, or 0.
size_t TagLength(const std::string& s, size_t i) {
    auto at = [&](const char* t) { return s.compare(i, std::char_traits<char>::length(t), t) == 0; };
    if (at("<b>")) return 3;
    if (at("</b>")) return 4;
    if (at("</color>")) return 8;
    // 8 characters of prefix, 6 digits and '>' make 15; the size is tested before s[i + 14] is
    // read.
    if (at("<color=#") && i + 15 <= s.size() && s[i + 14] == '>') {
        for (size_t k = i + 8; k < i + 14; ++k)
            if (!IsHex(s[k])) return 0;
        return 15;
    }
    return 0;
}
}  // namespace

std::string TextLabel::VisibleText() const {
    if (!supportRichText) return _text;
    std::string out;
    out.reserve(_text.size());
    for (size_t i = 0; i < _text.size();) {
        size_t n = _text[i] == '<' ? TagLength(_text, i) : 0;
        if (n) {
            i += n;
        } else {
            out += _text[i++];
        }
    }
    return out;
}

}  // namespace engine
