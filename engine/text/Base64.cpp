/*
 * Converts between bytes and Base64 with OpenSSL's block functions, adding the shape checks and
 * length trimming that those leave to the caller.
 */
#include "engine/text/Base64.h"

#include <openssl/evp.h>

namespace engine::base64 {

namespace {
bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // writes: 4 bytes need 8 + 1. The resize below drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock skips white space and does not reject misplaced padding, so the shape
    // is checked here first.
    size_t pad = 0;
    // The length is at least 4 here, so looking two back stays in range.
    if (text[text.size() - 1] == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!InAlphabet(text[i])) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The count from EVP_DecodeBlock includes a zero byte for each "=": "QQ==" returns 3, and
    // taking off 2 leaves the single byte "A".
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine::base64
