/*
 * Turns an account record from the back end into an object and back into JSON, keeping the
 * password in its encrypted transport form throughout. Plain passwords are encrypted on
 * construction and deciphered only when asked for, while JSON conversion carries the stored form
 * across untouched. The helpers at the top decide how strict parsing is: a missing member falls
 * back to a default, and a wrong type throws.
 */
#include "game/economy/cloud/UserData.h"

#include <stdexcept>

#include "engine/platform/Settings.h"
#include "engine/text/Aes.h"
#include "engine/text/Base64.h"
#include "game/economy/cloud/PasswordEncryption.h"
#include "game/economy/cloud/ServiceRequest.h"

namespace {
// Missing and null both give an empty optional, so a text the server left out looks the same as
// one it sent as null.
std::optional<std::string> OptText(const engine::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
    return it->get<std::string>();
}
// Missing gives 0, but null throws here, unlike in OptText, because null is not an integer. The
// range is checked apart from the type: 3000000000 is an integer but exceeds 2147483647, so it
// throws instead of wrapping to a negative amount.
int Int(const engine::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + " is not an integer");
    auto v = Cloud::detail::Int32(*it);
    if (!v) throw std::runtime_error(std::string(key) + " is out of range");
    return *v;
}
bool Bool(const engine::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a boolean");
    return it->get<bool>();
}
// Writes an absent text as an explicit null, so the member stays in the output and OptText reads
// it back as absent.
engine::ordered_json Nullable(const std::optional<std::string>& s) {
    return s ? engine::ordered_json(*s) : engine::ordered_json(nullptr);
}
}  // namespace

UserData::UserData(std::string username, std::string deviceID, std::string password, int coins, int kms,
                   std::string items, std::string skins, int missions, bool banned)
    : _username(std::move(username)), _deviceID(std::move(deviceID)), _password(std::move(password)), _coins(coins),
      _kms(kms), _items(std::move(items)), _skins(std::move(skins)), _missions(missions), _banned(banned) {}

UserData::UserData(std::string username, std::string deviceID, const std::string& password, int coins, int kms,
                   std::string items, std::string skins, int missions)
    : _username(std::move(username)), _deviceID(std::move(deviceID)), _password(Encrypt(password)), _coins(coins),
      _kms(kms), _items(std::move(items)), _skins(std::move(skins)), _missions(missions) {}

UserData::UserData(std::string username, const std::string& password, int coins, int kms, int missions)
    : _username(std::move(username)), _password(Encrypt(password)), _coins(coins), _kms(kms), _missions(missions) {}

// Deciphers anew on each call, and gives none when no password is stored.
std::optional<std::string> UserData::Password() const { return _password ? Decrypt(*_password) : std::nullopt; }

std::optional<std::string> UserData::Encrypt(const std::string& plainText) {
    return Cloud::PasswordEncryption::Encrypt(plainText);
}

std::optional<std::string> UserData::Decrypt(const std::string& encryptedText) {
    auto& settings = engine::Settings::Current();
    // AES-256 takes a 32-byte key and CBC a 16-byte vector, hence the two lengths. A key, vector
    // or Base64 text that cannot be had ends in none before the cipher is called.
    auto key = settings.GetHexBytes("ciphers.passwordKey", 32);
    auto iv = settings.GetHexBytes("ciphers.passwordIv", 16);
    auto bytes = engine::base64::Decode(encryptedText);
    if (!key || !iv || !bytes) return std::nullopt;
    return engine::aes::Decrypt256Cbc(*key, *iv, *bytes);
}

// Fills a local object, so when a member throws the caller gets no half-read record.
UserData UserData::FromJson(const engine::json& j) {
    if (!j.is_object()) throw std::runtime_error("the record is not an object");
    UserData u;
    u._username = OptText(j, "_username");
    u._deviceID = OptText(j, "_deviceID");
    u._password = OptText(j, "_password");
    u._coins = Int(j, "_coins");
    u._kms = Int(j, "_kms");
    u._items = OptText(j, "_items");
    u._skins = OptText(j, "_skins");
    u._missions = Int(j, "_missions");
    u._banned = Bool(j, "_banned");
    return u;
}

// Uses the same member names as FromJson, so a rename has to be made in both.
engine::ordered_json UserData::ToJson() const {
    return {{"_username", Nullable(_username)}, {"_deviceID", Nullable(_deviceID)}, {"_password", Nullable(_password)},
            {"_coins", _coins},                 {"_kms", _kms},                     {"_items", Nullable(_items)},
            {"_skins", Nullable(_skins)},       {"_missions", _missions},           {"_banned", _banned}};
}
