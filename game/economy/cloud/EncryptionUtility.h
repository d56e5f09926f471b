#pragma once
#include <optional>
#include <string>
#include <string_view>

// The older client's cipher of the stored log-in: the same key material and construction as
// Cloud::LocalCacheEncryption, so a value stored by either decrypts with the other.
class EncryptionUtility {
public:
    static std::optional<std::string> Encrypt(std::string_view plainText);
    static std::optional<std::string> Decrypt(std::string_view cipherText);
};
