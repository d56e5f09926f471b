/*
 * Runs AES-256-CBC through OpenSSL's EVP calls. Both public functions go to Run with a direction
 * flag; it checks the sizes, then creates, initialises, updates and finalises a context in that
 * order, and a failure at any step gives no value.
 */
#include "engine/text/Aes.h"

#include <memory>
#include <openssl/evp.h>

namespace engine::aes {

namespace {
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view in) {
    // EVP takes the key and iv as bare pointers without lengths, so short ones would be read past
    // their end.
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes, hence the spare block: 5 bytes encrypt to 16, and 16 bytes to
    // 32.
    std::string out(in.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // Writes the last block after the len bytes already out; when decrypting, the padding is
    // checked here.
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(len + tail));
    return out;
}
}  // namespace

std::optional<std::string> Encrypt256Cbc(std::string_view key, std::string_view iv, std::string_view plain) {
    return Run(true, key, iv, plain);
}

std::optional<std::string> Decrypt256Cbc(std::string_view key, std::string_view iv, std::string_view cipher) {
    return Run(false, key, iv, cipher);
}

}  // namespace engine::aes
