/*
 * Runs the account operations over HTTP and keeps the stored log-in in step with them. An
 * operation gathers its log-in, describes a JSON body and hands both a body builder and a reply
 * handler to detail::SendRequest. The builder runs before SendRequest returns, so it may capture
 * by reference; the handler can run in a later frame, so it copies whatever it needs. The handler
 * maps the HTTP status to one of the listener's callbacks. Registration, password change and
 * password reset also write the stored log-in, which later operations then read.
 */
#include "game/economy/cloud/Service.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/cloud/LocalCacheEncryption.h"
#include "game/economy/cloud/PasswordEncryption.h"
#include "game/economy/cloud/ServiceRequest.h"

namespace Cloud {

using detail::Reply;
using engine::ordered_json;

namespace {

// Names of the two store entries. Log-ins already saved are found only under these names, so
// changing one makes the device look logged out.
constexpr const char* kUserKey = "user";
constexpr const char* kPasswordKey = "password";
// Message given to a failed callback when the back end reported success but the reply does not
// have the expected form.
constexpr const char* kParseFailed = "Failed to parse data";

// Stored values already reported as undecryptable, so each is logged once, not at every read.
struct StoredLoginState {
    // Holds the encrypted text as it was stored, not the entry's name, so a different bad value
    // under the same name is logged again.
    std::set<std::string> reported;
};

// The transport form; throws when the key material is missing, which the request reports as
// not sent.
std::string Transport(const std::string& password) {
    // This runs inside the body builder, within the try block of SendRequest, so the throw does
    // not reach the caller of the start operation.
    auto t = PasswordEncryption::Encrypt(password);
    if (!t) throw std::runtime_error("the password cipher has no key material");
    return *t;
}

// Builds one log line: a status of 500 with the text "busy" gives "head (500): busy".
std::string Warning(const char* head, const Reply& r) {
    return std::string(head) + " (" + std::to_string(r.status) + "): " + r.msg;
}

// The common failure rule of the operations that check a log-in: 401 and 404 have their own
// callbacks, everything else goes to the operation's failed callback.
template <class Failed> void LoginFailure(const Reply& r, Failed failed) {
    // Exactly one branch runs per reply. The message handed to the failed callback is the reply's
    // text, or the transport error when the reply has no text.
    if (r.status == 401) r.Notify([](IServiceListener& l) { l.OnPasswordIncorrect(); });
    else if (r.status == 404) r.Notify([](IServiceListener& l) { l.OnUserNotFound(); });
    else r.Notify([&](IServiceListener& l) { failed(l, r.msg); });
}

void NotFound(IServiceListener* listener) {
    // Called directly from the start operation, so the callback runs before that operation returns
    // and no request is made. The guard keeps a standard exception of the listener from reaching
    // the caller, and a null listener is skipped.
    if (listener) detail::Guarded("OnUserNotFound", [&] { listener->OnUserNotFound(); });
}

}  // namespace

// ---- Stored log-in

std::string Service::ReadStored(const char* key) {
    std::string stored = engine::KeyValueStore::Current().GetString(key);
    // An empty entry is the normal logged-out state and is not logged as an error.
    if (stored.empty()) return {};
    auto plain = LocalCacheEncryption::Decrypt(stored);
    if (plain) return *plain;
    auto& state = engine::Runtime::Current().Get<StoredLoginState>();
    // The insertion succeeds only the first time this text is seen, which limits the log to one
    // line although the log-in is read again for each operation.
    if (state.reported.insert(stored).second)
        engine::Log::Error(std::string("[Cloud] The stored \"") + key +
                           "\" value cannot be decrypted; it is treated as no log-in");
    return {};
}

std::string Service::GetUsername() { return ReadStored(kUserKey); }
std::string Service::GetPassword() { return ReadStored(kPasswordKey); }

// When encryption fails the entry is left as it was, so a later read still returns the previous
// name.
void Service::SetUsername(const std::string& username) {
    if (auto c = LocalCacheEncryption::Encrypt(username)) engine::KeyValueStore::Current().SetString(kUserKey, *c);
    else engine::Log::Error("[Cloud] Cannot store the user name: no key material");
}

// Written separately from the name: a caller that changes the whole log-in must set both entries,
// or the new password is paired with the old name.
void Service::SetPassword(const std::string& password) {
    if (auto c = LocalCacheEncryption::Encrypt(password)) engine::KeyValueStore::Current().SetString(kPasswordKey, *c);
    else engine::Log::Error("[Cloud] Cannot store the password: no key material");
}

// True only when both entries decrypt to something non-empty. It asks nothing of the back end, so
// a saved log-in may still be rejected; StartGetLoginValidation checks that.
bool Service::IsLocalLoginSaved() {
    if (GetUsername().empty()) return false;
    return !GetPassword().empty();
}

bool Service::IsInternetAvailable() { return engine::HttpClient::IsNetworkReachable(); }

// ---- Requests

void Service::StartUserRegistration(IServiceListener* listener, const std::string& username,
                                    const std::string& password, int32_t kms, int32_t coins, const std::string& skins,
                                    const std::string& items, int32_t missions) {
    // Registration takes its log-in from the arguments and does not look at the stored one. The
    // password goes in as transport text, while the handler below keeps the plain form because
    // SetPassword applies its own, different cipher.
    auto body = [&] {
        return ordered_json{{"_username", username},
                            {"_password", Transport(password)},
                            {"_deviceID", engine::Device::UniqueIdentifier()},
                            {"_kms", kms},
                            {"_coins", coins},
                            {"_skins", skins},
                            {"_items", items},
                            {"_missions", missions}};
    };
    // The flag adds the access key header, which registration alone asks for; without a key in the
    // settings the request is not sent. Name and password are copied because the caller's strings
    // may be gone when the reply arrives.
    detail::SendRequest(listener, UrlUserRegistration, true, body, [username, password](const Reply& r) {
        if (r.success) {
            engine::Log::Info("Response: " + r.text);
            // The account now exists on the back end, so the log-in is kept even if the
            // listener has gone or throws.
            detail::Guarded("OnUserRegistrationSuccess",
                            [&] { r.Notify([](IServiceListener& l) { l.OnUserRegistrationSuccess(); }); });
            // Stored after the callback: a listener that reads the stored log-in inside
            // OnUserRegistrationSuccess still sees the earlier entries.
            SetUsername(username);
            SetPassword(password);
            return;
        }
        // Logs both texts since they can differ: the first is the transport's error, the second
        // the reply's body. With an empty body the two are equal.
        engine::Log::Error("HttpClient error: " + r.error + "\nCloud Function Response: " + r.msg);
        // 409 is the back end's answer for a name already taken; any other failure, including a
        // request that was not sent, takes the general callback.
        if (r.status == 409) r.Notify([](IServiceListener& l) { l.OnUserAlreadyExists(); });
        else r.Notify([&](IServiceListener& l) { l.OnUserRegistrationFailed(r.msg); });
    });
}

void Service::StartGetAllUserData(IServiceListener* listener) {
    // Takes the log-in from the store; from here on both overloads share one path.
    std::string username = GetUsername();
    std::string password = GetPassword();
    ContinueGetAllUserData(listener, username, password);
}

void Service::StartGetAllUserData(IServiceListener* listener, const std::string& username,
                                  const std::string& password) {
    // The given log-in is used for this request only. A successful load does not store it, so a
    // caller that wants to stay logged in must call SetUsername and SetPassword.
    ContinueGetAllUserData(listener, username, password);
}

void Service::ContinueGetAllUserData(IServiceListener* listener, const std::string& username,
                                     const std::string& plainPassword) {
    // Both overloads pass through this test, so an empty name or password given by a caller is
    // answered like a missing stored log-in, without a request.
    if (username.empty() || plainPassword.empty()) return NotFound(listener);
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_password", Transport(plainPassword)}};
    };
    detail::SendRequest(listener, UrlGetAllUserData, false, body, [](const Reply& r) {
        if (!r.success) {
            engine::Log::Warning(Warning("[Cloud] Get User Data Failed", r));
            return LoginFailure(r, [](IServiceListener& l, const std::string& m) { l.OnGetAllUserDataFailed(m); });
        }
        // A successful status does not yet mean usable data. Any reading step below may throw, and
        // the catch then turns that into the failed callback.
        try {
            auto reply = detail::ParseObject(r.text);
            auto it = reply.find("user");
            // The values sit one level down, in a "user" object; a reply without it is a failure,
            // not a user with zero progress.
            if (it == reply.end() || !it->is_object()) throw std::runtime_error("the reply has no \"user\" object");
            const auto& user = *it;
            // All fields are read before the listener is told, so a bad field never leads to a
            // partly filled success. A missing or null field reads as 0 or as empty text, but a
            // wrong type throws, and so does a number outside 32 bits: "_coins" of 3000000000
            // exceeds 2147483647 and fails the whole load.
            int kms = detail::ReadInt(user, "_kms"), coins = detail::ReadInt(user, "_coins");
            std::string skins = detail::ReadText(user, "_skins"), items = detail::ReadText(user, "_items");
            int missions = detail::ReadInt(user, "_missions");
            engine::Log::Info("[Cloud] User data loaded successfully!");
            r.Notify([&](IServiceListener& l) { l.OnGetAllUserDataSuccess(kms, coins, skins, items, missions); });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Cloud] Failed to parse user data JSON: ") + e.what());
            r.Notify([](IServiceListener& l) { l.OnGetAllUserDataFailed(kParseFailed); });
        }
    });
}

void Service::StartUpdateAllUserData(IServiceListener* listener, int32_t kms, int32_t coins, const std::string& skins,
                                     const std::string& items, int32_t missions) {
    // The name is initialised first and decides whether the password is read: without a name the
    // second decryption is skipped, and the test below ends the call.
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        // Sends the values as passed in, not differences from an earlier update, so the caller
        // must supply the complete current state.
        return ordered_json{{"_username", username}, {"_password", Transport(password)}, {"_kms", kms},
                            {"_coins", coins},       {"_skins", skins},                 {"_items", items},
                            {"_missions", missions}};
    };
    detail::SendRequest(listener, UrlUpdateAllUserData, false, body, [](const Reply& r) {
        if (r.success) {
            engine::Log::Info("[Cloud] User data updated successfully!");
            return r.Notify([](IServiceListener& l) { l.OnUpdateAllUserDataSuccess(); });
        }
        engine::Log::Warning(Warning("[Cloud] Update All User Data Failed", r));
        // A rejected log-in is reported through the log-in callbacks, not
        // OnUpdateAllUserDataFailed, so a listener waiting for the outcome must handle all three.
        LoginFailure(r, [](IServiceListener& l, const std::string& m) { l.OnUpdateAllUserDataFailed(m); });
    });
}

void Service::StartUpdateShopUserData(IServiceListener* listener, int32_t kms, int32_t coins,
                                      const std::string& skins, const std::string& items) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        // The same fields as the full update except "_missions", so a shop caller needs no mission
        // value.
        return ordered_json{{"_username", username}, {"_password", Transport(password)}, {"_kms", kms},
                            {"_coins", coins},       {"_skins", skins},                 {"_items", items}};
    };
    detail::SendRequest(listener, UrlUpdateShopUserData, false, body, [](const Reply& r) {
        if (r.success) {
            engine::Log::Info("[Cloud] Shop data updated successfully!");
            return r.Notify([](IServiceListener& l) { l.OnUpdateShopUserDataSuccess(); });
        }
        engine::Log::Warning(Warning("[Cloud] Update Shop Data Failed", r));
        LoginFailure(r, [](IServiceListener& l, const std::string& m) { l.OnUpdateShopUserDataFailed(m); });
    });
}

void Service::StartUpdateUserStats(IServiceListener* listener, int32_t kms, int32_t coins) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        // The smallest update: skins and items are not part of the body.
        return ordered_json{
      {"_username", username}, {"_password", Transport(password)}, {"_kms", kms}, {"_coins", coins}};
    };
    detail::SendRequest(listener, UrlUpdateUserStats, false, body, [](const Reply& r) {
        if (r.success) {
            engine::Log::Info("[Cloud] User stats updated successfully!");
            return r.Notify([](IServiceListener& l) { l.OnUpdateUserStatsSuccess(); });
        }
        engine::Log::Warning(Warning("[Cloud] Update User Stats Failed", r));
        LoginFailure(r, [](IServiceListener& l, const std::string& m) { l.OnUpdateUserStatsFailed(m); });
    });
}

void Service::StartGetBanStatus(IServiceListener* listener) {
    auto body = [&] {
        // Identifies the device rather than a user, so the check also works with no stored log-in.
        return ordered_json{{"_deviceID", engine::Device::UniqueIdentifier()}};
    };
    detail::SendRequest(listener, UrlGetBanStatus, false, body, [](const Reply& r) {
        // No log-in was sent, so 401 and 404 have no special meaning here and every failure takes
        // the same callback.
        if (!r.success) return r.Notify([&](IServiceListener& l) { l.OnGetBanStatusFailed(r.msg); });
        try {
            // A missing or null "isBanned" reads as false. A value of another type, such as 1 or
            // "true", throws and is reported as a failure instead of being converted.
            bool banned = detail::ReadBool(detail::ParseObject(r.text), "isBanned");
            r.Notify([&](IServiceListener& l) { l.OnGetBanStatusSuccess(banned); });
        } catch (const std::exception&) {
            r.Notify([](IServiceListener& l) { l.OnGetBanStatusFailed(kParseFailed); });
        }
    });
}

void Service::StartGetLoginValidation(IServiceListener* listener) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) {
        // Two callbacks in a fixed order: first the reason, then the verdict false. A listener
        // that waits only for the verdict still gets its answer, and each call has its own guard,
        // so an exception in the first does not suppress the second.
        NotFound(listener);
        if (listener) detail::Guarded("OnGetLoginValidationSuccess", [&] { listener->OnGetLoginValidationSuccess(false); });
        return;
    }
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_password", Transport(password)}};
    };
    detail::SendRequest(listener, UrlGetLoginValidation, false, body, [](const Reply& r) {
        if (!r.success) {
            engine::Log::Warning(Warning("[Cloud] Login Validation Failed", r));
            // These three statuses count as a completed check with the verdict false, not as a
            // failed check. A 401 gives OnPasswordIncorrect and then the verdict, a 404 gives
            // OnUserNotFound and then the verdict, and a 403 gives the verdict alone. Any other
            // status, such as 500, leaves the question open and goes to the failed callback.
            if (r.status == 401 || r.status == 403 || r.status == 404) {
                r.Notify([&](IServiceListener& l) {
                    if (r.status == 401) l.OnPasswordIncorrect();
                    if (r.status == 404) l.OnUserNotFound();
                    l.OnGetLoginValidationSuccess(false);
                });
                return;
            }
            return r.Notify([&](IServiceListener& l) { l.OnGetLoginValidationFailed(r.msg); });
        }
        try {
            // A missing "valid" field reads as false, so a log-in counts as valid only when the
            // reply says so explicitly.
            bool valid = detail::ReadBool(detail::ParseObject(r.text), "valid");
            engine::Log::Info(std::string("[Cloud] Login validation check complete. Is Valid: ") +
                              (valid ? "True" : "False"));
            r.Notify([&](IServiceListener& l) { l.OnGetLoginValidationSuccess(valid); });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Cloud] Failed to parse validation JSON: ") + e.what());
            r.Notify([](IServiceListener& l) { l.OnGetLoginValidationFailed(kParseFailed); });
        }
    });
}

void Service::StartChangePassword(IServiceListener* listener, const std::string& newPassword) {
    // Read but not tested: the back end answers a missing log-in itself.
    std::string username = GetUsername(), password = GetPassword();
    // Carries the old password as proof and the new one beside it, both in transport form. The old
    // one was read before sending, so storing the new one later does not affect this request.
    auto body = [&] {
        return ordered_json{{"_username", username},
                            {"_password", Transport(password)},
                            {"_newPassword", Transport(newPassword)}};
    };
    detail::SendRequest(listener, UrlChangePassword, false, body, [newPassword](const Reply& r) {
        if (r.success) {
            // The back end has the new password now; keeping the old one would make every
            // later request fail, so it is stored even when the screen has gone.
            SetPassword(newPassword);
            // Told after the store is updated, so a request started from this callback already
            // uses the new password.
            return r.Notify([](IServiceListener& l) { l.OnPasswordChangeSuccess(); });
        }
        // A 401 here concerns the current password that was sent along, not the new one.
        LoginFailure(r, [](IServiceListener& l, const std::string& m) { l.OnPasswordChangeFailed(m); });
    });
}

void Service::StartRequestEmailBind(IServiceListener* listener, const std::string& email) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_password", Transport(password)}, {"_email", email}};
    };
    detail::SendRequest(listener, UrlRequestEmailBind, false, body, [](const Reply& r) {
        if (r.success) return r.Notify([](IServiceListener& l) { l.OnRequestEmailBindSuccess(); });
        // Status codes are not told apart here: a rejected log-in also arrives as
        // OnRequestEmailBindFailed, with the reply's text as its message.
        r.Notify([&](IServiceListener& l) { l.OnRequestEmailBindFailed(r.msg); });
    });
}

void Service::StartConfirmEmailBind(IServiceListener* listener, const std::string& code) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_password", Transport(password)}, {"_code", code}};
    };
    detail::SendRequest(listener, UrlConfirmEmailBind, false, body, [](const Reply& r) {
        if (r.success) return r.Notify([](IServiceListener& l) { l.OnConfirmEmailBindSuccess(); });
        // Here 401 is taken as a wrong code, not a wrong password, which is why LoginFailure is
        // not used. 410 is a code that has expired, and the remaining failures, 404 included, go
        // to the general callback.
        if (r.status == 401) return r.Notify([](IServiceListener& l) { l.OnVerificationCodeIncorrect(); });
        if (r.status == 410) return r.Notify([](IServiceListener& l) { l.OnVerificationCodeExpired(); });
        r.Notify([&](IServiceListener& l) { l.OnConfirmEmailBindFailed(r.msg); });
    });
}

void Service::StartGetEmailBindStatus(IServiceListener* listener) {
    std::string username = GetUsername(), password = username.empty() ? "" : GetPassword();
    if (username.empty() || password.empty()) return NotFound(listener);
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_password", Transport(password)}};
    };
    detail::SendRequest(listener, UrlGetEmailBindStatus, false, body, [](const Reply& r) {
        if (!r.success) {
            if (r.status == 401) return r.Notify([](IServiceListener& l) { l.OnPasswordIncorrect(); });
            // 404 has two meanings, told apart by the reply's text, so this test must come before
            // the plain 404 below or an account without an address would be reported as an unknown
            // user. The search is case-sensitive: "No email bound" matches, "no email" does not.
            // The listener gets a fixed text in place of the reply's own.
            if (r.status == 404 && r.msg.find("No email") != std::string::npos)
                return r.Notify([](IServiceListener& l) { l.OnGetEmailBindStatusFailed("No email found"); });
            if (r.status == 404) return r.Notify([](IServiceListener& l) { l.OnUserNotFound(); });
            return r.Notify([&](IServiceListener& l) { l.OnGetEmailBindStatusFailed(r.msg); });
        }
        try {
            // A missing or null "email" reads as empty text and still counts as success, so
            // listeners must expect an empty address.
            std::string email = detail::ReadText(detail::ParseObject(r.text), "email");
            r.Notify([&](IServiceListener& l) { l.OnGetEmailBindStatusSuccess(email); });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Cloud] Failed to parse email status JSON: ") + e.what());
            r.Notify([](IServiceListener& l) { l.OnGetEmailBindStatusFailed(kParseFailed); });
        }
    });
}

// Works without a stored log-in: the name comes from the caller and no password is sent.
void Service::StartRequestPasswordReset(IServiceListener* listener, const std::string& username) {
    auto body = [&] {
        return ordered_json{{"_username", username}};
    };
    detail::SendRequest(listener, UrlRequestPasswordReset, false, body, [](const Reply& r) {
        if (!r.success) {
            // For this operation 400 is taken as an account with no bound address; an unknown user
            // has no callback of its own and ends in the failed one.
            if (r.status == 400) return r.Notify([](IServiceListener& l) { l.OnNoEmailBinded(); });
            return r.Notify([&](IServiceListener& l) { l.OnRequestPasswordResetFailed(r.msg); });
        }
        try {
            std::string masked = detail::ReadText(detail::ParseObject(r.text), "maskedEmail");
            r.Notify([&](IServiceListener& l) { l.OnRequestPasswordResetSuccess(masked); });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Cloud] Failed to parse masked email JSON: ") + e.what());
            r.Notify([](IServiceListener& l) { l.OnRequestPasswordResetFailed(kParseFailed); });
        }
    });
}

void Service::StartConfirmPasswordReset(IServiceListener* listener, const std::string& username,
                                        const std::string& code, const std::string& newPassword) {
    // The code takes the place of the old password, so neither the body nor this method reads the
    // stored log-in.
    auto body = [&] {
        return ordered_json{{"_username", username}, {"_code", code}, {"_newPassword", Transport(newPassword)}};
    };
    detail::SendRequest(listener, UrlConfirmPasswordReset, false, body, [username, newPassword](const Reply& r) {
        if (r.success) {
            // The accepted name and password replace whatever log-in was stored, even one of
            // another user. Both are written before the callback, so the listener can start
            // operations with the new log-in at once.
            SetUsername(username);
            SetPassword(newPassword);
            return r.Notify([](IServiceListener& l) { l.OnConfirmPasswordResetSuccess(); });
        }
        // The same reading of 401 and 410 as in StartConfirmEmailBind: wrong code and expired
        // code. On any failure the stored log-in stays untouched.
        if (r.status == 401) return r.Notify([](IServiceListener& l) { l.OnVerificationCodeIncorrect(); });
        if (r.status == 410) return r.Notify([](IServiceListener& l) { l.OnVerificationCodeExpired(); });
        r.Notify([&](IServiceListener& l) { l.OnConfirmPasswordResetFailed(r.msg); });
    });
}

}  // namespace Cloud
