#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Cloud {

// Cipher of the stored log-in ("user" and "password" in the stored settings). The key is
// rebuilt at every use from three 8-byte pieces and a mixing byte of the deployment settings
// and never kept; it must stay the same across releases or stored log-ins stop decrypting.
class LocalCacheEncryption {
public:
    // No value only when the key material is missing from the settings.
    static std::optional<std::string> Encrypt(std::string_view plainText);
    // No value when the text is not Base64, not whole AES blocks, or padded wrongly (as a value
    // written with other key material is). The plain bytes are read as UTF-8: ill-formed
    // sequences become U+FFFD.
    static std::optional<std::string> Decrypt(std::string_view cipherText);

private:
    static std::optional<std::string> GetDecryptedKey();
};

}  // namespace Cloud
