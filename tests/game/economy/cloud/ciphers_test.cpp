#include <gtest/gtest.h>

#include "engine/text/Base64.h"
#include "game/economy/UIElementValidator.h"
#include "game/economy/cloud/LocalCacheEncryption.h"
#include "game/economy/cloud/PasswordEncryption.h"
#include "game/economy/fixtures/CloudFixture.h"

namespace {

using Cloud::LocalCacheEncryption;
using Cloud::PasswordEncryption;

class Ciphers : public ::testing::Test {
protected:
    void SetUp() override { test::UseFixtureSettings(h.rt()); }
    test::Harness h;
};

// Expected values computed independently (openssl enc, and the key as pieces XOR 0x5A
// followed by eight zero bytes) from the fixture material.
TEST_F(Ciphers, PasswordTransportFormKnownAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "YA0Ho7myxOQIIVPW0XB6pg=="},
        {"password", "ABpJ1TJ83jL5OXfFbN7oEg=="},
        {"0123456789abcdef", "zhzzpOO4exObo8/xCs41tgbZay4YS/Irc9MbpL4U2Mk="},
        {"пароль", "l8phtQYZ8p86igsc7rEzQg=="},
    };
    for (auto [plain, expected] : cases) EXPECT_EQ(PasswordEncryption::Encrypt(plain), expected) << plain;
    EXPECT_EQ(PasswordEncryption::Encrypt("0123456789abcde")->size(), 24u);
}

TEST_F(Ciphers, StoredLoginKnownAnswersAndRoundTrips) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "tNa2w6Rr32tFQ4niB9lqnQ=="},
        {"player one", "cuD7t62SLoXsnI3jFw28Yg=="},
        {"Ёлка", "Skyjv/BRHlFnReoq+Limdg=="},
    };
    for (auto [plain, expected] : cases) {
        EXPECT_EQ(LocalCacheEncryption::Encrypt(plain), expected) << plain;
        EXPECT_EQ(LocalCacheEncryption::Decrypt(expected), plain);
    }
    std::string longText(300, 'x');
    EXPECT_EQ(LocalCacheEncryption::Decrypt(*LocalCacheEncryption::Encrypt(longText)), longText);
    // A leading byte-order mark in the plain text is dropped on the way back.
    EXPECT_EQ(LocalCacheEncryption::Decrypt(*LocalCacheEncryption::Encrypt("\xEF\xBB\xBFname")), "name");
}

TEST_F(Ciphers, StoredLoginRejectsWhatItCannotDecrypt) {
    for (const char* bad : {"not base64!", "AAAA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                            "YA0Ho7myxOQIIVPW0XB6pg=="})  // the last: written with other key material
        EXPECT_FALSE(LocalCacheEncryption::Decrypt(bad).has_value()) << bad;
}

// Both readers hand back text, never the raw bytes: an overlong "/", a surrogate and a value
// above U+10FFFF must not come through.
TEST_F(Ciphers, DecryptedAndUnscrambledBytesAreReadAsStrictUtf8) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC0\xAF", "a" + r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80z", r + r + r + r + "z"},
        {"\xF0\x9F\x9A", r},
        {"\xD0\x81\xEF\xBF\xBD", "\xD0\x81" + r},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(LocalCacheEncryption::Decrypt(*LocalCacheEncryption::Encrypt(bytes)), text) << text;
        EXPECT_EQ(UIElementValidator::NormalizeTextAlignment(UIElementValidator::PrepareValidationToken(bytes)), text)
            << text;
    }
}

TEST_F(Ciphers, MissingKeyMaterialGivesNoValueAndNamesOnlyTheKey) {
    engine::Settings::Current().Set("ciphers.passwordKey", "abcd");
    EXPECT_FALSE(PasswordEncryption::Encrypt("secret").has_value());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "ciphers.passwordKey must be 32 bytes"));
    EXPECT_FALSE(h.LogContains("abcd"));
}

TEST_F(Ciphers, ScramblerKnownAnswersAndInverse) {
    EXPECT_EQ(UIElementValidator::PrepareValidationToken("Hello"), "SWZta24=");
    const char* key = "access-key-0123456789-abcdefghijklmnopq";  // 38 bytes, like the access key
    std::string scrambled = UIElementValidator::PrepareValidationToken(key);
    EXPECT_EQ(scrambled, "YGBiYnJwLG1vcyM+Ozg8OSYjIC0qOXV2f3h5enp3dHFOS0hMSVZT");
    EXPECT_EQ(scrambled.size(), 52u);
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment(scrambled), key);
    std::string longText;
    for (int i = 0; i < 600; ++i) longText += static_cast<char>('a' + i % 26);
    longText += "ü€";
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment(UIElementValidator::PrepareValidationToken(longText)),
              longText);
    // Position 256 uses the position term of position 0 and the table term of 256 mod 7 = 4.
    std::string at256 = *engine::base64::Decode(UIElementValidator::PrepareValidationToken(std::string(257, '\0')));
    EXPECT_EQ(static_cast<unsigned char>(at256[256]), 0x05);
}

TEST_F(Ciphers, UnscramblingPassesThroughWhatIsNotScrambled) {
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment(""), "");
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment("plain-unit-id!"), "plain-unit-id!");
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment("abc"), "abc");  // not a whole Base64 quantum
    // Bytes that unscramble to invalid UTF-8 become replacement characters, not an error.
    std::string token = UIElementValidator::PrepareValidationToken(std::string("\xC3", 1));
    EXPECT_EQ(UIElementValidator::NormalizeTextAlignment(token), "\xEF\xBF\xBD");
}

}  // namespace
