#pragma once
#include <array>
#include <cstddef>

// The room word filter's stems, lower case, Cyrillic first, then Latin. Room names that match
// are refused; chat lines have each match starred.
namespace ProhibitedWords {

inline constexpr std::size_t kCount = 96;
const std::array<const char*, kCount>& Stems();

}  // namespace ProhibitedWords
