#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::aes {

// AES-256-CBC with PKCS#7 padding. key must be 32 bytes and iv 16 bytes; any other size gives
// no value. Encryption of a valid key never fails otherwise.
std::optional<std::string> Encrypt256Cbc(std::string_view key, std::string_view iv, std::string_view plain);
// No value when the input is not a whole number of blocks or the padding is wrong.
std::optional<std::string> Decrypt256Cbc(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace engine::aes
