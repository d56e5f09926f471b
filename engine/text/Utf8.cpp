/*
 * Reads and writes UTF-8 one code point at a time. Length, Substring, IsValid and Decode all step
 * through the text with ReadAt, so they agree on where each code point or ill-formed subpart ends.
 * Encode is built on Append, and MakeValid chains Decode and Encode.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t Replacement = 0xFFFD;

struct Sequence {
    size_t length;  // bytes taken: the whole sequence, or the ill-formed subpart
    char32_t cp;    // Replacement for an ill-formed subpart
    bool wellFormed;
};

// The second byte's range depends on the lead (this is what rules out overlong forms,
// surrogates and values above U+10FFFF); every later byte is 80..BF.
Sequence ReadAt(std::string_view s, size_t i) {
    // Needs i below s.size(). The returned length is at least 1, which is what lets the callers'
    // loops end.
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {1, lead, true};
    size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        cp = lead & 0x0F;
        // After E0, a second byte of 80..9F would encode a value below U+0800, which has a
        // two-byte form.
        if (lead == 0xE0) lo = 0xA0;
        // ED followed by A0..BF would encode the surrogates U+D800..U+DFFF.
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {1, Replacement, false};  // 80..C1, F5..FF never lead
    }
    size_t k = 1;
    for (; k <= need; ++k) {
        // k counts the bytes accepted so far, lead included; the offending byte is left for the
        // next read. E2 82 41 gives one subpart of length 2, then "A".
        if (i + k >= s.size()) return {k, Replacement, false};
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < lo || b > hi) return {k, Replacement, false};
        // Each later byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        // The narrowed range holds for the second byte alone, so it is widened again after it.
        lo = 0x80;
        hi = 0xBF;
    }
    return {k, cp, true};
}
}  // namespace

size_t Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += ReadAt(s, i).length) ++count;
    return count;
}

std::string Substring(std::string_view s, size_t start, size_t count) {
    size_t i = 0, cp = 0;
    // A start past the end stops at s.size(), and the result is then empty.
    while (i < s.size() && cp < start) {
        i += ReadAt(s, i).length;
        ++cp;
    }
    size_t begin = i, taken = 0;
    // Counting up from zero, rather than comparing with start + count, keeps the npos default from
    // overflowing.
    while (i < s.size() && taken < count) {
        i += ReadAt(s, i).length;
        ++taken;
    }
    // The bytes are copied as they are, so ill-formed subparts stay in the result unreplaced.
    return std::string(s.substr(begin, i - begin));
}

std::string Truncate(std::string_view s, size_t maxCodePoints) { return Substring(s, 0, maxCodePoints); }

bool IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        Sequence seq = ReadAt(s, i);
        if (!seq.wellFormed) return false;
        i += seq.length;
    }
    return true;
}

void Append(std::string& out, char32_t cp) {
    // Swapped before the length is chosen, so a bad value is written as the three bytes of U+FFFD.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+0416 becomes D0 96: the top five bits go in the lead, the low six in the second byte.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        Sequence seq = ReadAt(s, i);
        out += seq.cp;
        i += seq.length;
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) Append(out, cp);
    return out;
}

std::string MakeValid(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    return Encode(Decode(s));
}

}  // namespace engine::utf8
