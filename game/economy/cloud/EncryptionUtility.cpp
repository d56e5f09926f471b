/*
 * Forwards both calls unchanged to Cloud::LocalCacheEncryption, so a failure there reaches the
 * caller as an empty optional.
 */
#include "game/economy/cloud/EncryptionUtility.h"

#include "game/economy/cloud/LocalCacheEncryption.h"

std::optional<std::string> EncryptionUtility::Encrypt(std::string_view plainText) {
    return Cloud::LocalCacheEncryption::Encrypt(plainText);
}

std::optional<std::string> EncryptionUtility::Decrypt(std::string_view cipherText) {
    return Cloud::LocalCacheEncryption::Decrypt(cipherText);
}
