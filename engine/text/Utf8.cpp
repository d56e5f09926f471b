#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {
// Length of the sequence starting at s[i], or 1 for an invalid lead or truncated tail.
size_t SeqLen(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

char32_t DecodeAt(std::string_view s, size_t i, size_t n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}
}  // namespace

size_t Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += SeqLen(s, i)) ++count;
    return count;
}

std::string Substring(std::string_view s, size_t start, size_t count) {
    size_t i = 0, cp = 0;
    while (i < s.size() && cp < start) {
        i += SeqLen(s, i);
        ++cp;
    }
    size_t begin = i, taken = 0;
    while (i < s.size() && taken < count) {
        i += SeqLen(s, i);
        ++taken;
    }
    return std::string(s.substr(begin, i - begin));
}

std::string Truncate(std::string_view s, size_t maxCodePoints) { return Substring(s, 0, maxCodePoints); }

bool IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = SeqLen(s, i);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += n;
    }
    return true;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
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
        size_t n = SeqLen(s, i);
        out += DecodeAt(s, i, n);
        i += n;
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) Append(out, cp);
    return out;
}

}  // namespace engine::utf8
