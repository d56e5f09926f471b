/*
 * Checks the Base64 and AES-256-CBC helpers against published vectors first, then against sizes
 * and malformed input. Binary values are written as hex text and turned into byte strings before
 * use. Both modules report failure through an empty optional, so the tests look at has_value() and
 * expect no exceptions.
 */
#include <gtest/gtest.h>

#include <openssl/crypto.h>

#include "engine/text/Aes.h"
#include "engine/text/Base64.h"

namespace {

// The bytes are copied with an explicit length because they may contain zeros: the IV below starts
// with 00 and would otherwise come out empty. OpenSSL allocates the buffer, so OPENSSL_free must
// release it.
std::string Hex(const std::string& hex) {
    long len = 0;
    unsigned char* buf = OPENSSL_hexstr2buf(hex.c_str(), &len);
    std::string out(reinterpret_cast<char*>(buf), static_cast<size_t>(len));
    OPENSSL_free(buf);
    return out;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(engine::base64::Encode(plain), encoded);
        EXPECT_EQ(engine::base64::Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
    // Chosen to reach the last two letters of the alphabet: 00 ff fe becomes "AP/+", and the
    // remaining 3e 3f becomes "Pj8=" with one pad.
    std::string binary = Hex("00fffe3e3f");
    EXPECT_EQ(engine::base64::Encode(binary), "AP/+Pj8=");
    EXPECT_EQ(engine::base64::Decode("AP/+Pj8="), binary);
}

// Covers missing padding, whitespace, the URL-safe letters "-" and "_", misplaced or excess "="
// and data after the padding.
TEST(Base64, RejectsAnythingButTheStrictForm) {
    for (const char* bad : {"Zg", "Zg=", "Zm9v\n", "Zm 9v", "Zm9-", "Z===", "=Zm9", "Zg==Zg==", "Zm_v", "Zm9v===="})
        EXPECT_FALSE(engine::base64::Decode(bad).has_value()) << bad;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt); our padding adds one whole block after the
// four given ones.
TEST(Aes, MatchesTheNistCbcVectorsAndPadsWithAWholeBlock) {
    std::string key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::string iv = Hex("000102030405060708090a0b0c0d0e0f");
    std::string plain = Hex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52ef"
        "f69f2445df4f9b17ad2b417be66c3710");
    std::string expected = Hex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461"
        "b2eb05e2c39be9fcda6c19078c6a9d1b");
    auto cipher = engine::aes::Encrypt256Cbc(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(cipher->substr(0, 64), expected);
    EXPECT_EQ(engine::aes::Decrypt256Cbc(key, iv, *cipher), plain);
}

TEST(Aes, SizesRoundTripsAndFailures) {
    std::string key(32, 'k'), iv(16, 'v');
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::string plain(n, 'x');
        auto c = engine::aes::Encrypt256Cbc(key, iv, plain);
        ASSERT_TRUE(c);
        // Padding is always added, so a full block grows by another: 15 gives 16, 16 gives 32 and
        // 100 gives 112.
        EXPECT_EQ(c->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(engine::aes::Decrypt256Cbc(key, iv, *c), plain);
    }
    auto c = *engine::aes::Encrypt256Cbc(key, iv, "secret");
    // The key has the right length, so decryption runs and fails only at the padding check. The
    // inputs are constant, so the outcome is the same on every run.
    EXPECT_FALSE(engine::aes::Decrypt256Cbc(std::string(32, 'K'), iv, c).has_value());  // wrong key: bad padding
    EXPECT_FALSE(engine::aes::Decrypt256Cbc(key, iv, c.substr(0, 15)).has_value());
    // Even an empty text encrypts to 16 bytes, so an empty ciphertext cannot be genuine.
    EXPECT_FALSE(engine::aes::Decrypt256Cbc(key, iv, "").has_value());
    // The key must be 32 bytes and the IV 16; other lengths are refused, not padded or cut.
    EXPECT_FALSE(engine::aes::Encrypt256Cbc(std::string(16, 'k'), iv, "x").has_value());
    EXPECT_FALSE(engine::aes::Encrypt256Cbc(key, std::string(8, 'v'), "x").has_value());
}

}  // namespace
