#pragma once
#include <string>
#include <string_view>

namespace backend {

// Salted PBKDF2-HMAC-SHA256 of a password's transport form; only this is ever stored.
struct PasswordHash {
    std::string salt;
    std::string hash;
    int iterations = 0;

    static PasswordHash Make(std::string_view password, int iterations);
    bool Matches(std::string_view password) const;
};

// n random decimal digits from the system's secure generator.
std::string RandomDigits(int n);

}  // namespace backend
