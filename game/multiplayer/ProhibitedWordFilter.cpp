/*
 * Builds one pattern per stem in the constructor, so Matches only has to try them in turn and
 * stops at the first hit.
 */
#include "game/multiplayer/ProhibitedWordFilter.h"

#include "engine/text/Utf8.h"

std::string ProhibitedWordFilter::PatternOf(std::string_view stem) {
    std::string pattern;
    // Working on whole characters keeps the separator from landing between the bytes of a Cyrillic
    // letter.
    for (char32_t c : engine::utf8::Decode(stem)) {
        if (!pattern.empty()) pattern += "[\\W_]*";
        // Stems are letters, but a stray metacharacter in the list must not change the pattern.
        if (c < 0x80 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            pattern += '\\';
        engine::utf8::Append(pattern, c);
    }
    return pattern;
}

ProhibitedWordFilter::ProhibitedWordFilter(const std::vector<std::string>& stems) {
    _patterns.reserve(stems.size());
    // An empty stem would give an empty pattern, which matches every text.
    for (const auto& stem : stems)
        if (!stem.empty()) _patterns.emplace_back(PatternOf(stem), engine::RegexCase::Insensitive);
}

bool ProhibitedWordFilter::Matches(std::string_view text) const {
    for (const auto& p : _patterns) {
        auto r = p.IsMatch(text);
        if (!r.ok() || r.value) return true;
    }
    return false;
}
