#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

// Standard alphabet with "=" padding and no line breaks.
std::string Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, only the standard alphabet, padding only at the
// end. Anything else gives no value rather than a best-effort guess.
std::optional<std::string> Decode(std::string_view text);

}  // namespace engine::base64
