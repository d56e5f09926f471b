#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Cloud {

// The transport form of every password sent to the account back end: AES-256-CBC with the
// shared key and vector of the deployment ("ciphers.passwordKey", "ciphers.passwordIv"),
// PKCS#7, Base64. Deterministic on purpose: the back end matches on it.
class PasswordEncryption {
public:
    // No value only when the key material is missing from the settings (logged there).
    static std::optional<std::string> Encrypt(std::string_view plainText);
};

}  // namespace Cloud
