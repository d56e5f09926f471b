/*
 * Answers the HTTP requests of the account service, in a current and an older naming style. Post
 * wraps the POST handlers: it parses the body, runs the handler and turns a thrown Refusal into
 * its status and text. Handlers read their fields through Text, RequiredText and Int, and leave by
 * throwing as soon as something is amiss. There are no sessions, so requests for an account's data
 * carry its name and password each time. Binding an e-mail and resetting a password take two
 * requests, linked by a code kept in the Database.
 */
#include "Routes.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <openssl/crypto.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Database.h"

namespace backend {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// Password-reset codes per account and hour, and wrong tries per account and hour: six-digit
// codes must not be guessable by asking for new ones.
constexpr int64_t kResetWindowSeconds = 3600;
// The count is taken before a code is issued, so the fifth request within the window passes and
// the sixth gets 429.
constexpr int64_t kResetRequestsPerWindow = 5;
// Added up over all codes in the window: two codes with five wrong tries each use up the budget,
// and a third code cannot be tried.
constexpr int64_t kResetTriesPerWindow = 10;

// A refusal: status and the plain text the client shows.
struct Refusal {
    int status;
    std::string text;
};

// Wall-clock seconds since the epoch. Expiry times are stored in the database, so they must keep
// their meaning across restarts, which a steady clock would not give.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing or null member reads as an empty string, so callers cannot tell it from an empty one;
// any other type than a string is refused with 400.
std::string Text(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string()) throw Refusal{400, std::string("Invalid field ") + key};
    return it->get<std::string>();
}

std::string RequiredText(const json& body, const char* key) {
    std::string s = Text(body, key);
    if (s.empty()) throw Refusal{400, std::string("Missing field ") + key};
    return s;
}

// A missing or null member reads as 0. Values must fit 32 bits although the result has 64:
// 2147483647 passes and 2147483648 is refused. A number written as 1.0 is a float to the parser
// and is refused too.
int64_t Int(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw Refusal{400, std::string("Invalid field ") + key};
    // Numbers beyond the signed 64-bit range arrive unsigned and would wrap when read signed.
    bool fits = it->is_number_unsigned()
                    ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw Refusal{400, std::string("Invalid field ") + key};
    return it->get<int64_t>();
}

void SendJson(httplib::Response& res, const ordered_json& j) { res.set_content(j.dump(), "application/json"); }

using Handler = std::function<void(const json& body, const httplib::Request& req, httplib::Response& res)>;

// Registers a POST handler behind the shared parsing and error handling. The handler is copied
// into the lambda, but path is kept as a bare pointer for the log line, so it must outlive the
// server; string literals do.
void Post(httplib::Server& s, const char* path, Handler h) {
    s.Post(path, [h, path](const httplib::Request& req, httplib::Response& res) {
        try {
            // With exceptions off, bad JSON comes back as a discarded value. Non-objects are
            // refused as well, because a lookup in an array finds nothing and would make each
            // field look merely absent.
            json body = json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) throw Refusal{400, "Invalid JSON"};
            h(body, req, res);
        } catch (const Refusal& r) {
            // Refusal does not derive from std::exception, so it needs this clause of its own; the
            // one below would not catch it.
            res.status = r.status;
            res.set_content(r.text, "text/plain");
        } catch (const std::exception& e) {
            // The details go to the log only; the client gets a fixed text.
            std::cerr << "account-backend: " << path << ": " << e.what() << std::endl;
            res.status = 500;
            res.set_content("Internal error", "text/plain");
        }
    });
}

// The limit is 64 bytes, not characters, so names outside ASCII reach it sooner.
bool ValidName(const std::string& name) { return !name.empty() && name.size() <= 64; }

bool LooksLikeEmail(const std::string& e) {
    auto at = e.find('@');
    // The order matters: back() is reached only once an @ was found, so never on an empty string.
    return e.size() <= 254 && at != std::string::npos && at > 0 && e.find('@', at + 1) == std::string::npos &&
           e.find('.', at) != std::string::npos && e.back() != '.' && e.find_first_of(" \t\r\n<>") == std::string::npos;
}

std::string MaskEmail(const std::string& e) {
    auto at = e.find('@');
    if (at == std::string::npos || at == 0) return "***";
    return e.substr(0, 1) + "***" + e.substr(at);
}

// The account named by `userKey` whose password (transport form) is under `passKey`;
// 404 and 401 as the client expects.
Account Authenticate(Database& db, const json& body, const char* userKey, const char* passKey) {
    auto account = db.FindAccount(Text(body, userKey));
    if (!account) throw Refusal{404, "User not found"};
    // Derives the hash anew, so each authenticated request bears the full cost of the account's
    // iteration count.
    if (!account->password.Matches(Text(body, passKey))) throw Refusal{401, "Password incorrect"};
    return *account;
}

// Refuses an empty password before any hashing. The configured iteration count applies to new
// hashes; existing ones keep theirs until the password changes.
PasswordHash NewPassword(const Config& cfg, const json& body, const char* key) {
    std::string pw = Text(body, key);
    if (pw.empty()) throw Refusal{400, std::string("Missing field ") + key};
    return PasswordHash::Make(pw, cfg.pbkdf2Iterations);
}

// The older record carries the password member; it echoes what the caller proved to know,
// never anything stored, since only the hash is stored.
ordered_json UserRecord(Database& db, const Account& a, const std::string& transportPassword) {
    // The ban flag is looked up at the time of the call from the device the account was registered
    // with; it is not part of the account's row.
    return ordered_json{{"_username", a.username}, {"_deviceID", a.deviceId},  {"_password", transportPassword},
                        {"_coins", a.coins},       {"_kms", a.kms},            {"_items", a.items},
                        {"_skins", a.skins},       {"_missions", a.missions}, {"_banned", db.IsBanned(a.deviceId)}};
}

}  // namespace

// The handlers keep references to db and cfg, so both must outlive the server's last request.
void InstallRoutes(httplib::Server& s, Database& db, const Config& cfg) {

    // Registration is shared by the current client and the older one (which sends its whole
    // record, "_banned" included; that member is ignored).
    Post(s, "/RegisterNewUser", [&db, &cfg](const json& body, const httplib::Request& req, httplib::Response& res) {
        std::string key = req.get_header_value("X-Auth-Key");
        // With no key configured, registration is closed to everyone. The sizes are compared first
        // because CRYPTO_memcmp reads key.size() bytes from both sides.
        if (cfg.accessKey.empty() || key.size() != cfg.accessKey.size() ||
            CRYPTO_memcmp(key.data(), cfg.accessKey.data(), key.size()) != 0)
            throw Refusal{403, "Forbidden"};
        Account a;
        a.username = RequiredText(body, "_username");
        if (!ValidName(a.username)) throw Refusal{400, "Invalid user name"};
        a.deviceId = Text(body, "_deviceID");
        // Tested before the password is hashed, so a banned device does not cost a derivation.
        if (db.IsBanned(a.deviceId)) throw Refusal{403, "Device banned"};
        a.password = NewPassword(cfg, body, "_password");
        a.kms = Int(body, "_kms");
        a.coins = Int(body, "_coins");
        a.skins = Text(body, "_skins");
        a.items = Text(body, "_items");
        a.missions = Int(body, "_missions");
        // The insert itself decides whether the name is free, so two registrations racing for one
        // name cannot both succeed.
        if (!db.InsertAccount(a)) throw Refusal{409, "User already exists"};
        SendJson(res, {{"message", "User registered"}});
    });

    Post(s, "/GetExistingUserFullData", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        ordered_json user = {{"_username", a.username}, {"_kms", a.kms},     {"_coins", a.coins},
                             {"_skins", a.skins},       {"_items", a.items}, {"_missions", a.missions}};
        SendJson(res, {{"user", user}});
    });

    Post(s, "/UpdateAllUserData", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        // Fields absent from the request overwrite the stored ones with 0 or an empty string; they
        // are not left as they were.
        a.kms = Int(body, "_kms");
        a.coins = Int(body, "_coins");
        a.skins = Text(body, "_skins");
        a.items = Text(body, "_items");
        a.missions = Int(body, "_missions");
        db.UpdateProgress(a);
        SendJson(res, {{"message", "User data updated"}});
    });

    Post(s, "/UpdateShopUserData", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        a.kms = Int(body, "_kms");
        a.coins = Int(body, "_coins");
        a.skins = Text(body, "_skins");
        a.items = Text(body, "_items");
        // UpdateProgress writes the missions too; they keep the value Authenticate has just read.
        db.UpdateProgress(a);
        SendJson(res, {{"message", "Shop data updated"}});
    });

    Post(s, "/UpdateUserGameStats", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        a.kms = Int(body, "_kms");
        a.coins = Int(body, "_coins");
        // Skins, items and missions go back as they were read; only the two numbers come from the
        // request.
        db.UpdateProgress(a);
        SendJson(res, {{"message", "User stats updated"}});
    });

    Post(s, "/GetBanStatus", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        // Needs no password. An absent device id counts as not banned.
        SendJson(res, {{"isBanned", db.IsBanned(Text(body, "_deviceID"))}});
    });

    // 403: the account is fine but was registered from a banned device.
    Post(s, "/GetLoginValidation", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        if (db.IsBanned(a.deviceId)) throw Refusal{403, "Account banned"};
        SendJson(res, {{"valid", true}});
    });

    Post(s, "/ChangeUserPassword", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        // The new hash is made before the update runs, so a missing new password leaves the old
        // one in force.
        db.UpdatePassword(a.username, NewPassword(cfg, body, "_newPassword"));
        SendJson(res, {{"message", "Password changed"}});
    });

    Post(s, "/RequestEmailBind", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        std::string email = Text(body, "_email");
        if (!LooksLikeEmail(email)) throw Refusal{400, "Invalid email"};
        int64_t now = Now();
        // The address is stored with the code and not yet on the account; it takes effect only
        // when the code is confirmed.
        db.PutCode(CodeKind::EmailBind, a.username, email, RandomDigits(6), now, now + cfg.codeTtlSeconds);
        SendJson(res, {{"message", "Code sent"}});
    });

    // A wrong password here is 403, not 401: the client reads 401 as a wrong code.
    Post(s, "/ConfirmEmailBind", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        // The lambda is called on the spot, so that a can be initialised from inside a try block.
        Account a = [&db, &body] {
            try {
                return Authenticate(db, body, "_username", "_password");
            } catch (const Refusal& r) {
                if (r.status == 401) throw Refusal{403, "Password incorrect"};
                // Other refusals, such as 404 for an unknown user, pass through unchanged.
                throw;
            }
        }();
        PendingCode pending;
        switch (db.UseCode(CodeKind::EmailBind, a.username, Text(body, "_code"), Now(), &pending)) {
            case CodeCheck::Wrong: throw Refusal{401, "Verification code incorrect"};
            case CodeCheck::Expired: throw Refusal{410, "Verification code expired"};
            case CodeCheck::Ok: break;
        }
        // Binds the address the code was issued for, not one from this request, so a code for one
        // address cannot bind another.
        db.SetEmail(a.username, pending.address);
        SendJson(res, {{"message", "Email bound"}});
    });

    Post(s, "/GetEmailBindStatus", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "_username", "_password");
        if (a.email.empty()) throw Refusal{404, "No email bound to this account"};
        SendJson(res, {{"email", a.email}});
    });

    // An unknown user is 404 (the failed callback); a user without an e-mail is 400.
    Post(s, "/RequestPasswordReset", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        auto a = db.FindAccount(Text(body, "_username"));
        if (!a) throw Refusal{404, "User not found"};
        if (a->email.empty()) throw Refusal{400, "No email bound to this account"};
        int64_t now = Now();
        // The window slides with the clock: at 10000 it counts the codes made from 6400 on,
        // whether used, replaced or still open.
        if (db.CodesSince(CodeKind::PasswordReset, a->username, now - kResetWindowSeconds).issued >= kResetRequestsPerWindow)
            throw Refusal{429, "Too many requests"};
        // The code is issued for the address on the account; the request has no say in it, and the
        // reply shows that address only masked.
        db.PutCode(CodeKind::PasswordReset, a->username, a->email, RandomDigits(6), now, now + cfg.codeTtlSeconds);
        SendJson(res, {{"maskedEmail", MaskEmail(a->email)}});
    });

    Post(s, "/ConfirmPasswordReset", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        auto a = db.FindAccount(Text(body, "_username"));
        if (!a) throw Refusal{404, "User not found"};
        // Tested before UseCode, which consumes a good code: a request that lacks the new password
        // must not burn it.
        if (Text(body, "_newPassword").empty()) throw Refusal{400, "Missing field _newPassword"};
        int64_t now = Now();
        // Fresh codes bring no fresh tries: the budget is the account's, not the code's.
        if (db.CodesSince(CodeKind::PasswordReset, a->username, now - kResetWindowSeconds).wrongTries >=
            kResetTriesPerWindow)
            throw Refusal{429, "Too many attempts"};
        // The code first: a wrong guess must not cost a password hash.
        switch (db.UseCode(CodeKind::PasswordReset, a->username, Text(body, "_code"), now, nullptr)) {
            case CodeCheck::Wrong: throw Refusal{401, "Verification code incorrect"};
            case CodeCheck::Expired: throw Refusal{410, "Verification code expired"};
            case CodeCheck::Ok: break;
        }
        // Reached only with a good code, which is spent by now; a second reset needs a new one.
        db.UpdatePassword(a->username, NewPassword(cfg, body, "_newPassword"));
        SendJson(res, {{"message", "Password reset"}});
    });

    // ---- The older lower-camel-case paths.
    s.Get("/checkUserExists", [&db](const httplib::Request& req, httplib::Response& res) {
        // A request without the parameter is answered with false, not with an error.
        bool exists = req.has_param("username") && db.FindAccount(req.get_param_value("username")).has_value();
        SendJson(res, {{"exists", exists}});
    });

    Post(s, "/isDeviceBanned", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        SendJson(res, {{"banned", db.IsBanned(Text(body, "deviceID"))}});
    });

    Post(s, "/checkUserPassword", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        auto a = db.FindAccount(Text(body, "username"));
        // An unknown user and a wrong password both give false, where Authenticate would answer
        // 404 or 401.
        SendJson(res, {{"valid", a && a->password.Matches(Text(body, "password"))}});
    });

    // Both paths get the same answer. The loop variable points at string literals, so the pointer
    // that Post keeps stays valid after the loop.
    for (const char* path : {"/applyUser", "/getUserStats"}) {
        Post(s, path, [&db](const json& body, const httplib::Request&, httplib::Response& res) {
            Account a = Authenticate(db, body, "username", "password");
            SendJson(res, {{"user", UserRecord(db, a, Text(body, "password"))}});
        });
    }

    Post(s, "/updateUserProfile", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "username", "password");
        // The copy takes the request's values while a keeps the stored ones, so the two can be
        // compared and an unchanged profile costs no write. Absent fields count as 0 or empty and
        // hence as changes.
        Account b = a;
        b.coins = Int(body, "coins");
        b.kms = Int(body, "kms");
        b.items = Text(body, "items");
        b.skins = Text(body, "skins");
        b.missions = Int(body, "missions");
        if (b.coins == a.coins && b.kms == a.kms && b.items == a.items && b.skins == a.skins &&
            b.missions == a.missions) {
            res.set_content("No updates needed.", "text/plain");
            return;
        }
        db.UpdateProgress(b);
        res.set_content("Profile updated.", "text/plain");
    });

    Post(s, "/updateUserStats", [&db, &cfg](const json& body, const httplib::Request&, httplib::Response& res) {
        Account a = Authenticate(db, body, "username", "password");
        // Starts from the stored record, so items and skins, which this request does not carry,
        // are written back unchanged.
        Account b = a;
        b.coins = Int(body, "coins");
        b.kms = Int(body, "kms");
        b.missions = Int(body, "missions");
        if (b.coins == a.coins && b.kms == a.kms && b.missions == a.missions) {
            res.set_content("No updates needed.", "text/plain");
            return;
        }
        db.UpdateProgress(b);
        res.set_content("Stats updated.", "text/plain");
    });
}

}  // namespace backend
