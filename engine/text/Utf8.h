#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

// Every reader here is strict in the way the Unicode standard's table of well-formed byte
// sequences is: no overlong forms, no encoded surrogates, nothing above U+10FFFF. A maximal
// subpart of an ill-formed sequence (the longest run that starts like a valid sequence, or a
// single byte that cannot start one) counts as one code point and decodes to one U+FFFD.

// Number of code points.
size_t Length(std::string_view s);
// The first maxCodePoints code points, never cutting inside a character.
std::string Truncate(std::string_view s, size_t maxCodePoints);
// Code points [start, start+count).
std::string Substring(std::string_view s, size_t start, size_t count = std::string::npos);
// True exactly when Decode would replace nothing.
bool IsValid(std::string_view s);
// Appends the UTF-8 form of a code point; a surrogate or a value above U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t cp);
std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view s);
// s itself when valid, else s with every ill-formed subpart replaced by U+FFFD. The way in for
// any text from outside (records, decrypted and unscrambled bytes).
std::string MakeValid(std::string_view s);

}  // namespace engine::utf8
