#pragma once
#include <algorithm>
#include <string_view>

// A route or slot name counts only with a visible character: a name of spaces would show as
// nothing in the list and on the board.
inline bool IsEmptyOrWhiteSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}
