/*
 * Turns passwords into salted PBKDF2 hashes and checks a candidate by deriving again with the
 * stored salt and iteration count, so old hashes stay checkable when the count for new ones
 * changes. It also draws random digits; a failing generator throws.
 */
#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace backend {

namespace {
std::string Derive(std::string_view password, const std::string& salt, int iterations) {
    std::string out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}
}  // namespace

PasswordHash PasswordHash::Make(std::string_view password, int iterations) {
    PasswordHash h;
    h.salt.resize(16);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(h.salt.data()), 16) != 1) throw std::runtime_error("no randomness");
    h.iterations = iterations;
    h.hash = Derive(password, h.salt, iterations);
    return h;
}

bool PasswordHash::Matches(std::string_view password) const {
    // A default-constructed hash matches no password. The size test also keeps the comparison
    // below within both buffers, as Derive yields 32 bytes.
    if (iterations <= 0 || hash.size() != 32) return false;
    std::string candidate = Derive(password, salt, iterations);
    return CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) == 0;
}

// Takes one byte per draw: 249 gives the digit 9, while 250 to 255 are dropped and drawn again.
std::string RandomDigits(int n) {
    std::string out;
    while (static_cast<int>(out.size()) < n) {
        unsigned char b;
        if (RAND_bytes(&b, 1) != 1) throw std::runtime_error("no randomness");
        if (b < 250) out += static_cast<char>('0' + b % 10);  // 250 = 25 * 10 keeps digits uniform
    }
    return out;
}

}  // namespace backend
