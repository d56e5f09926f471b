#pragma once
#include <optional>
#include <string>

#include "engine/text/Json.h"

// An account as the older back-end paths return it. Texts may be null (absent), as the
// older record allows; the password is held in its transport form.
class UserData {
public:
    UserData() = default;
    // password already in transport form.
    UserData(std::string username, std::string deviceID, std::string password, int coins, int kms,
             std::string items, std::string skins, int missions, bool banned);
    // password plain; stored through Encrypt.
    UserData(std::string username, std::string deviceID, const std::string& password, int coins, int kms,
             std::string items, std::string skins, int missions);
    UserData(std::string username, const std::string& password, int coins, int kms, int missions);

    std::string Username() const { return _username.value_or(""); }
    std::string DeviceID() const { return _deviceID.value_or(""); }
    // The plain password; none when the stored form does not decipher.
    std::optional<std::string> Password() const;
    const std::optional<std::string>& TransportPassword() const { return _password; }
    int Coins() const { return _coins; }
    void SetCoins(int v) { _coins = v; }
    int Kms() const { return _kms; }
    void SetKms(int v) { _kms = v; }
    const std::optional<std::string>& Items() const { return _items; }
    void SetItems(std::optional<std::string> v) { _items = std::move(v); }
    const std::optional<std::string>& Skins() const { return _skins; }
    void SetSkins(std::optional<std::string> v) { _skins = std::move(v); }
    int Missions() const { return _missions; }
    void SetMissions(int v) { _missions = v; }
    bool Banned() const { return _banned; }

    // The transport form: the password cipher's output, with the same key and vector.
    static std::optional<std::string> Encrypt(const std::string& plainText);
    static std::optional<std::string> Decrypt(const std::string& encryptedText);

    // By member name ("_username", ...); members missing from the JSON keep their defaults.
    // Throws when a member has the wrong type.
    static UserData FromJson(const engine::json& j);
    engine::ordered_json ToJson() const;

private:
    std::optional<std::string> _username;
    std::optional<std::string> _deviceID;
    std::optional<std::string> _password;
    int _coins = 0;
    int _kms = 0;
    std::optional<std::string> _items;
    std::optional<std::string> _skins;
    int _missions = 0;
    bool _banned = false;
};
