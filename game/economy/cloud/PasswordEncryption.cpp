/*
 * Turns a plain password into its transport text, reading key and vector from the settings at each
 * call; a missing one or a failed encryption gives no value.
 */
#include "game/economy/cloud/PasswordEncryption.h"

#include "engine/platform/Settings.h"
#include "engine/text/Aes.h"
#include "engine/text/Base64.h"

namespace Cloud {

std::optional<std::string> PasswordEncryption::Encrypt(std::string_view plainText) {
    auto& settings = engine::Settings::Current();
    auto key = settings.GetHexBytes("ciphers.passwordKey", 32);
    auto iv = settings.GetHexBytes("ciphers.passwordIv", 16);
    if (!key || !iv) return std::nullopt;
    auto cipher = engine::aes::Encrypt256Cbc(*key, *iv, plainText);
    if (!cipher) return std::nullopt;
    return engine::base64::Encode(*cipher);
}

}  // namespace Cloud
