#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Regex.h"

// The room word filter: one caseless pattern per stem, the stem's letters with any run of
// non-word characters or underscores allowed between them ("с.у_к а"). Room names that match
// are refused, chat lines get their matches starred; both build their patterns here, once.
class ProhibitedWordFilter {
public:
    explicit ProhibitedWordFilter(const std::vector<std::string>& stems);

    // Whether any stem occurs in the text. A text the matcher cannot read counts as matching,
    // so a broken name is refused rather than let through.
    bool Matches(std::string_view text) const;

    size_t size() const { return _patterns.size(); }

    // "аб" -> "а[\W_]*б"
    static std::string PatternOf(std::string_view stem);

private:
    std::vector<engine::Regex> _patterns;
};
