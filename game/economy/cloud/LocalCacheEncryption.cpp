/*
 * Turns a log-in value into Base64 text for the store and back again with AES-256-CBC. Both
 * directions first rebuild the same key from the settings, so what Encrypt wrote stays readable to
 * Decrypt while those settings are unchanged. A step that fails ends the call with no value.
 */
#include "game/economy/cloud/LocalCacheEncryption.h"

#include <algorithm>

#include "engine/platform/Settings.h"
#include "engine/text/Aes.h"
#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

namespace Cloud {

namespace {
// Fixed vector: under one key the same plain text gives the same stored text, and no vector has to
// be stored beside the value.
const std::string kZeroIv(16, '\0');
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}  // namespace

std::optional<std::string> LocalCacheEncryption::GetDecryptedKey() {
    auto& settings = engine::Settings::Current();
    std::string material;
    for (const char* piece : {"ciphers.loginKeyPart1", "ciphers.loginKeyPart2", "ciphers.loginKeyPart3"}) {
        auto bytes = settings.GetHexBytes(piece, 8);
        if (!bytes) return std::nullopt;
        material += *bytes;
    }
    if (!settings.Has("ciphers.loginKeyMix")) return std::nullopt;
    // Only the low 8 bits count: a setting of 0x15A mixes as 0x5A, which turns a piece byte 0x3C
    // into 0x66.
    auto mix = static_cast<unsigned char>(settings.GetInt("ciphers.loginKeyMix"));
    for (char& c : material) c = static_cast<char>(static_cast<unsigned char>(c) ^ mix);
    // 24 bytes of material in a 32-byte key: the last 8 stay zero.
    std::string key(32, '\0');
    std::copy_n(material.begin(), std::min<size_t>(material.size(), 32), key.begin());
    return key;
}

std::optional<std::string> LocalCacheEncryption::Encrypt(std::string_view plainText) {
    auto key = GetDecryptedKey();
    if (!key) return std::nullopt;
    auto cipher = engine::aes::Encrypt256Cbc(*key, kZeroIv, plainText);
    if (!cipher) return std::nullopt;
    return engine::base64::Encode(*cipher);
}

std::optional<std::string> LocalCacheEncryption::Decrypt(std::string_view cipherText) {
    auto key = GetDecryptedKey();
    auto bytes = engine::base64::Decode(cipherText);
    if (!key || !bytes) return std::nullopt;
    auto plain = engine::aes::Decrypt256Cbc(*key, kZeroIv, *bytes);
    if (!plain) return std::nullopt;
    std::string_view text(*plain);
    // A leading byte order mark is dropped so that it does not become part of the name or
    // password.
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // The stored value is outside input: what it decrypts to is read as UTF-8 like any text.
    return engine::utf8::MakeValid(text);
}

}  // namespace Cloud
