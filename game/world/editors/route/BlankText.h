#pragma once
#include <string_view>

// A route or slot name counts only with a visible character: a name of spaces, no-break spaces
// included, would show as nothing in the list and on the board.
bool IsEmptyOrWhiteSpace(std::string_view text);
