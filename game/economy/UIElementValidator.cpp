/*
 * Turns settings texts from scrambled Base64 to plain and back, with the one XOR step in Mix
 * serving both directions. The table is read from the settings at each call; when it is missing,
 * encoding gives an empty string.
 */
#include "game/economy/UIElementValidator.h"

#include "engine/platform/Settings.h"
#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

namespace {
constexpr size_t kTableSize = 7;
}

// XOR undoes itself, so a second pass with the same table restores the bytes. At i = 8 the byte is
// XORed with 8 and table[1], so table must hold at least 7 bytes.
void UIElementValidator::Mix(std::string& bytes, const std::string& table) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ static_cast<unsigned char>(i % 256) ^
                                     static_cast<unsigned char>(table[i % kTableSize]));
}

std::string UIElementValidator::NormalizeTextAlignment(std::string_view input) {
    if (input.empty()) return {};
    auto table = engine::Settings::Current().GetHexBytes("ciphers.scrambleTable", kTableSize);
    auto bytes = engine::base64::Decode(input);
    if (!table || !bytes) return std::string(input);
    Mix(*bytes, *table);
    // Invalid sequences become U+FFFD rather than failing.
    return engine::utf8::MakeValid(*bytes);
}

std::string UIElementValidator::PrepareValidationToken(std::string_view rawData) {
    auto table = engine::Settings::Current().GetHexBytes("ciphers.scrambleTable", kTableSize);
    if (!table) return {};
    std::string bytes(rawData);
    Mix(bytes, *table);
    return engine::base64::Encode(bytes);
}
