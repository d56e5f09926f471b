/*
 * Runs the account requests as coroutines that share one pattern: resolve the address, start the
 * request, yield once a frame until it is done, then turn the reply into a result. Queries answer
 * through a result holder, and a guard created as their first step covers the exits that set
 * nothing. Updates have no holder and leave their outcome in the log. The stored log-in is
 * encrypted on writing and decrypted on reading; the profile update takes its credentials from
 * there, while the stats update takes them from the record it is given.
 */
#include "game/economy/cloud/DBOps.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/Json.h"
#include "game/economy/cloud/EncryptionUtility.h"
#include "game/economy/cloud/ServiceRequest.h"

using engine::json;
using engine::ordered_json;
using engine::Log;

namespace {

const engine::HttpHeaders kJson = {{"Content-Type", "application/json"}};

std::shared_ptr<engine::HttpRequest> Post(const std::string& url, const std::string& body,
                                          const engine::HttpHeaders& headers = kJson) {
    return engine::HttpClient::Current().Post(url, headers, body);
}

// The "Response: " line of a record reply without its password member.
std::string WithoutPassword(const std::string& text) {
    // The false argument turns exceptions off, so broken text gives a discarded value to test
    // instead of a throw in the middle of logging.
    json j = json::parse(text, nullptr, false);
    // Text that does not parse cannot have one member removed, so it is logged whole only if
    // "password" occurs nowhere in it. A reply cut off after {"user":{"_password":"x" is therefore
    // logged as "(withheld)".
    if (j.is_discarded()) return text.find("password") == std::string::npos ? text : "(withheld)";
    // The type checks come first because erasing by key throws when the value is not an object.
    if (j.is_object() && j.contains("user") && j["user"].is_object()) j["user"].erase("_password");
    return j.dump();
}

// The reply as a JSON object; none, with the parser's own message in the log, when it is not one.
std::optional<json> ReadReply(const std::string& text) {
    try {
        json j = json::parse(text);
        // Valid JSON such as [] or 5 is turned down too, so callers can use find and contains by
        // key. Throwing here sends it through the same log line as a parse error.
        if (!j.is_object()) throw std::runtime_error("the reply is not a JSON object");
        return j;
    } catch (const std::exception& e) {
        Log::Error(std::string("Deserialization error: ") + e.what());
        return std::nullopt;
    }
}

// A JSON boolean member of the reply; false when absent, of another type or unreadable.
bool BoolMember(const std::string& text, const char* key) {
    auto j = ReadReply(text);
    if (!j) return false;
    auto it = j->find(key);
    // The type is tested before get, which would throw on a mismatch. There is no conversion:
    // {"exists":"true"} and {"exists":1} both give false.
    return it != j->end() && it->is_boolean() && it->get<bool>();
}

// Gives the routine's result holder `fallback` when the routine ends without having set it:
// nothing could be sent, an error was thrown, or the routine was stopped with its component.
// An awaiting caller so always hears back.
template <class T> struct FallbackResult {
    std::shared_ptr<ResultHolder<T>> holder;
    T fallback;
    FallbackResult(std::shared_ptr<ResultHolder<T>> h, T f) : holder(std::move(h)), fallback(std::move(f)) {}
    // Copying is barred because the destructor acts: a temporary copy would set the fallback while
    // the routine was still waiting for its reply.
    FallbackResult(const FallbackResult&) = delete;
    FallbackResult& operator=(const FallbackResult&) = delete;
    ~FallbackResult() {
        if (holder) holder->TrySetResult(std::move(fallback));
    }
};

}  // namespace

// Keeps three outcomes apart: an empty string when nothing is stored, the plain text when
// decryption works, and none when a stored value cannot be decrypted. GetUsername and GetPassword
// fold the first and last into an empty string.
std::optional<std::string> DBOps::ReadStored(const char* key) {
    std::string stored = engine::KeyValueStore::Current().GetString(key);
    if (stored.empty()) return std::string();
    auto plain = EncryptionUtility::Decrypt(stored);
    if (!plain) Log::Error(std::string("The stored \"") + key + "\" value cannot be decrypted");
    return plain;
}

std::string DBOps::GetUsername() { return ReadStored("user").value_or(""); }
std::string DBOps::GetPassword() { return ReadStored("password").value_or(""); }

void DBOps::SetUsername(const std::string& username) {
    // When encryption fails nothing is written, so the previously stored value stays in place.
    if (auto c = EncryptionUtility::Encrypt(username)) engine::KeyValueStore::Current().SetString("user", *c);
}

void DBOps::SetPassword(const std::string& password) {
    if (auto c = EncryptionUtility::Encrypt(password)) engine::KeyValueStore::Current().SetString("password", *c);
}

bool DBOps::IsInternetAvailable() { return engine::HttpClient::IsNetworkReachable(); }

// The parameters are taken by value because the routine outlives the call; a reference to the
// caller's string could dangle after the first wait.
engine::Routine DBOps::CallSaveUserDataFunction(std::string jsonData, BoolResult tcs) {
    FallbackResult<bool> fallback(tcs, false);
    auto url = Cloud::detail::BackendUrl(FunctionUrlSaveUserData);
    // The key is looked up only once the address is known. Either one missing leaves key empty, so
    // the single test below covers both.
    auto key = url ? Cloud::detail::AccessKey() : std::nullopt;
    if (!key) co_return;
    engine::HttpHeaders headers = kJson;
    headers.emplace_back("X-Auth-Key", *key);
    auto request = Post(*url, jsonData, headers);
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (r.success) {
        Log::Info("Response: " + r.text);
        tcs->TrySetResult(true);
        co_return;
    }
    Log::Error("HttpClient error: " + r.error);
    if (!r.text.empty()) Log::Error("Cloud Function Response: " + r.text);
    tcs->TrySetResult(false);
}

engine::Routine DBOps::CallCheckUserExistsFunction(std::string username, BoolResult tcs) {
    FallbackResult<bool> fallback(tcs, false);
    auto url = Cloud::detail::BackendUrl(FunctionUrlCheckUserExists);
    if (!url) co_return;
    // Escaping keeps characters such as & or = inside the name from being read as query syntax.
    auto request = engine::HttpClient::Current().Get(*url + "?username=" + engine::HttpClient::EscapeQuery(username),
                                                     kJson);
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (!r.success) {
        Log::Error("Error: " + r.error);
        tcs->TrySetResult(false);
        co_return;
    }
    Log::Info("Response: " + r.text);
    tcs->TrySetResult(BoolMember(r.text, "exists"));
}

engine::Routine DBOps::CallIsDeviseBannedFunction(std::string deviceID, BoolResult tcs) {
    FallbackResult<bool> fallback(tcs, false);
    auto url = Cloud::detail::BackendUrl(FunctionUrlIsDeviceBanned);
    if (!url) co_return;
    auto request = Post(*url, ordered_json{{"deviceID", deviceID}}.dump());
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (!r.success) {
        Log::Error("Error checking ban: " + r.error);
        tcs->TrySetResult(false);
        co_return;
    }
    Log::Info("Ban response: " + r.text);
    auto j = ReadReply(r.text);
    // Leaves the holder unset on purpose; the guard then supplies false.
    if (!j) co_return;
    bool banned = false;
    if (auto it = j->find("banned"); it != j->end()) {
        // The flag is accepted in several forms: true, any non-zero number, and the exact strings
        // "true" and "True". Anything else keeps the initial false, so the string "1", "TRUE" and
        // null all count as not banned.
        if (it->is_boolean()) banned = it->get<bool>();
        else if (it->is_number()) banned = it->get<double>() != 0;
        else if (it->is_string()) banned = it->get<std::string>() == "true" || it->get<std::string>() == "True";
    }
    tcs->TrySetResult(banned);
}

engine::Routine DBOps::CallCheckUserPasswordFunction(std::string username, std::string password, BoolResult tcs) {
    FallbackResult<bool> fallback(tcs, false);
    auto url = Cloud::detail::BackendUrl(FunctionUrlCheckUserPassword);
    if (!url) co_return;
    auto request = Post(*url, ordered_json{{"username", username}, {"password", password}}.dump());
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (!r.success) {
        Log::Error("Error: " + r.error);
        tcs->TrySetResult(false);
        co_return;
    }
    Log::Info("Response: " + r.text);
    tcs->TrySetResult(BoolMember(r.text, "valid"));
}

engine::Routine DBOps::FetchUser(const char* path, std::string username, std::string password, UserResult tcs) {
    FallbackResult<std::optional<UserData>> fallback(tcs, std::nullopt);
    auto url = Cloud::detail::BackendUrl(path);
    if (!url) co_return;
    auto request = Post(*url, ordered_json{{"username", username}, {"password", password}}.dump());
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (!r.success) {
        Log::Error("Error: " + r.error);
        tcs->TrySetResult(std::nullopt);
        co_return;
    }
    Log::Info("Response: " + WithoutPassword(r.text));
    auto j = ReadReply(r.text);
    // The order matters: contains runs before the non-const operator[], which would otherwise add
    // a null "user" member. A missing and a null record both end as none through the guard.
    if (!j || !j->contains("user") || (*j)["user"].is_null()) co_return;
    try {
        // If FromJson throws, the holder has not been set yet, so after the log line the guard
        // still delivers none.
        tcs->TrySetResult(UserData::FromJson((*j)["user"]));
    } catch (const std::exception& e) {
        Log::Error(std::string("Deserialization error: ") + e.what());
    }
}

engine::Routine DBOps::CallApplyUserFunctionCoroutine(std::string username, std::string password, UserResult tcs) {
    // Not a coroutine itself: it hands back FetchUser's routine, and the path is the only
    // difference from the stats query.
    return FetchUser(FunctionUrlApplyUser, std::move(username), std::move(password), std::move(tcs));
}

engine::Routine DBOps::CallGetUserStatsFunctionCoroutine(std::string username, std::string password,
                                                         UserResult tcs) {
    return FetchUser(FunctionUrlGetUserStats, std::move(username), std::move(password), std::move(tcs));
}

engine::Routine DBOps::Update(const char* path, std::string body) {
    auto url = Cloud::detail::BackendUrl(path);
    if (!url) co_return;
    auto request = Post(*url, body);
    while (!request->isDone()) co_await engine::NextFrame();
    const auto& r = request->result();
    if (r.success) {
        Log::Info("Response: " + r.text);
        if (r.text == "No updates needed.") Log::Info("No updates needed.");
        co_return;
    }
    Log::Error("Error: " + r.error);
    Log::Error("Response Code: " + std::to_string(r.status));
    Log::Error("Response: " + r.text);
}

engine::Routine DBOps::CallUpdateUserProfileFunction(UserData user) {
    auto username = ReadStored("user");
    auto password = ReadStored("password");
    // The password is decrypted from its stored form and encrypted again with UserData's own
    // cipher, the form in which it is sent.
    std::optional<std::string> transport = password ? UserData::Encrypt(*password) : std::nullopt;
    if (!username || !transport) {
        Log::Error("The profile update was not sent: the stored log-in cannot be read");
        co_return;
    }
    // Both branches are spelled out as ordered_json to give the conditional one type. A list that
    // is not set goes out as an explicit null, not as a missing member.
    auto nullable = [](const std::optional<std::string>& s) { return s ? ordered_json(*s) : ordered_json(nullptr); };
    ordered_json body = {{"username", *username}, {"password", *transport},        {"coins", user.Coins()},
                         {"kms", user.Kms()},     {"items", nullable(user.Items())}, {"skins", nullable(user.Skins())},
                         {"missions", user.Missions()}};
    co_await Update(FunctionUrlUpdateUser, body.dump());
}

engine::Routine DBOps::CallUpdateUserStatsFunction(UserData user) {
    // The credentials come from the record, not from storage, so this update can concern a
    // different user than the stored log-in. Items and skins are not sent.
    auto plain = user.Password();
    std::optional<std::string> transport = plain ? UserData::Encrypt(*plain) : std::nullopt;
    if (!transport) {
        Log::Error("The stats update was not sent: the record's password does not decipher");
        co_return;
    }
    ordered_json body = {{"username", user.Username()}, {"password", *transport}, {"coins", user.Coins()},
                         {"kms", user.Kms()},           {"missions", user.Missions()}};
    co_await Update(FunctionUrlUpdateUserStats, body.dump());
}
