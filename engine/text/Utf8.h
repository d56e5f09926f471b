#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points (invalid bytes count as one each).
size_t Length(std::string_view s);
// The first maxCodePoints code points, never cutting inside a character.
std::string Truncate(std::string_view s, size_t maxCodePoints);
// Code points [start, start+count).
std::string Substring(std::string_view s, size_t start, size_t count = std::string::npos);
bool IsValid(std::string_view s);
// Appends the UTF-8 form of a code point.
void Append(std::string& out, char32_t cp);
std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view s);

}  // namespace engine::utf8
