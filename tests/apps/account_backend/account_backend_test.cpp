/*
 * Runs the account back-end as a real process and checks its HTTP answers by status code and text.
 * One server serves the whole fixture and its database lives as long, so accounts made in one test
 * are still there in the next and each test registers names of its own. Requests go through Send
 * or Get, which hand the pending request to Wait, where the client is polled until the answer is
 * in. Codes and bans are reached from the side with the server's administration commands. The last
 * two tests stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sstream>

#include "apps/account_backend/BackendProcess.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/text/Json.h"
#include "game/economy/UIElementValidator.h"
#include "support/Harness.h"

namespace {

using engine::json;

// The static server is shared by all tests, while gtest builds a fresh fixture, and so a fresh
// client, for each one.
class AccountBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // The certificate is self-signed, so the client must be given it as its CA file before the
    // first https request.
    void SetUp() override { client.SetCaFile(server->cert()); }

    engine::HttpResult Send(const std::string& path, const json& body, const std::string& key = "") {
        engine::HttpHeaders headers = {{"Content-Type", "application/json"}};
        if (!key.empty()) headers.emplace_back("X-Auth-Key", key);
        return Wait(client.Post(server->baseUrl() + path, headers, body.dump()));
    }
    engine::HttpResult Get(const std::string& pathAndQuery) { return Wait(client.Get(server->baseUrl() + pathAndQuery)); }
    engine::HttpResult Wait(const std::shared_ptr<engine::HttpRequest>& r) {
        // The rounds are bounded, so a server that never answers fails the check below instead of
        // hanging the run.
        for (int i = 0; i < 500 && !r->isDone(); ++i) {
            client.WaitForActivity(20);
            client.Poll();
        }
        EXPECT_TRUE(r->isDone());
        return r->result();
    }
    void Register(const std::string& user, const std::string& password, const std::string& device = "dev-1") {
        // The starting figures matter: OlderPaths expects 5 kms, 7 coins and sk1/ back.
        auto r = Send("/RegisterNewUser",
                      {{"_username", user}, {"_password", password}, {"_deviceID", device}, {"_kms", 5},
                       {"_coins", 7}, {"_skins", "sk1/"}, {"_items", ""}, {"_missions", 0}},
                      server->accessKey());
        // ASSERT returns from this helper alone, so the calling test goes on after a failed
        // registration.
        ASSERT_EQ(r.status, 200) << r.text;
    }
    json Auth(const std::string& user, const std::string& password) {
        return {{"_username", user}, {"_password", password}};
    }

    static test::BackendProcess* server;
    engine::HttpClient client;
};
test::BackendProcess* AccountBackend::server = nullptr;

TEST_F(AccountBackend, RegistrationNeedsTheAccessKeyAndAFreeName) {
    json body = {{"_username", "reg"}, {"_password", "pw"}, {"_deviceID", "d"}};
    // Both refusals must leave the name free, or the third call would answer 409 instead of 200.
    EXPECT_EQ(Send("/RegisterNewUser", body).status, 403);
    EXPECT_EQ(Send("/RegisterNewUser", body, "wrong-key-wrong-k").status, 403);
    EXPECT_EQ(Send("/RegisterNewUser", body, server->accessKey()).status, 200);
    EXPECT_EQ(Send("/RegisterNewUser", body, server->accessKey()).status, 409);
    EXPECT_EQ(Send("/RegisterNewUser", {{"_username", ""}, {"_password", "pw"}}, server->accessKey()).status, 400);
    // Text where a number belongs is refused, as is a body that is no object, even with the right
    // key.
    EXPECT_EQ(Send("/RegisterNewUser", {{"_username", "r2"}, {"_password", "pw"}, {"_kms", "many"}},
                   server->accessKey()).status, 400);
    EXPECT_EQ(Send("/RegisterNewUser", json::array({1}), server->accessKey()).status, 400);
}

TEST_F(AccountBackend, StoresOnlyASaltedHashOfThePassword) {
    const std::string password = "TransportFormOfThePassword==";
    Register("hashed", password);
    Register("hashed2", password);
    std::ifstream f(server->db(), std::ios::binary);
    std::stringstream all;
    all << f.rdbuf();
    // SQLite's write-ahead log can hold rows not yet in the main file, so it is searched too; if
    // it cannot be read, the main file's bytes stay in the buffer.
    std::ifstream wal(server->db().string() + "-wal", std::ios::binary);
    all << wal.rdbuf();
    EXPECT_EQ(all.str().find(password), std::string::npos);
    EXPECT_EQ(Send("/GetLoginValidation", Auth("hashed", password)).text, R"({"valid":true})");
}

TEST_F(AccountBackend, DatabaseFilesAreTheOwnersOnly) {
    // A write comes first, so that the log and shared-memory files exist beside the database.
    Register("private", "pw");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        std::string file = server->db().string() + suffix;
        ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
        // The mask drops the file-type bits; 0600 is read and write for the owner.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

// Numbers the client cannot hold are refused, never wrapped into 32 bits.
TEST_F(AccountBackend, IntegersThatDoNotFitAreRefused) {
    Register("counter", "pw");
    // The values sit on both sides of the 32-bit limits; 5000000000 would wrap to 705032704, and
    // the last two exceed a signed 64-bit integer.
    const std::pair<const char*, int> rows[] = {
        {"2147483647", 200},           {"-2147483648", 200},          {"2147483648", 400},
        {"-2147483649", 400},          {"5000000000", 400},           {"18446744073709551615", 400},
        {"9223372036854775808", 400},
    };
    for (const auto& [number, status] : rows) {
        json body = Auth("counter", "pw");
        body["_coins"] = 1;
        // Parsed from text, so one table can hold values that share no standard C++ integer type.
        body["_kms"] = json::parse(number);
        EXPECT_EQ(Send("/UpdateUserGameStats", body).status, status) << number;
    }
    // The last accepted value stays.
    EXPECT_EQ(json::parse(Send("/GetExistingUserFullData", Auth("counter", "pw")).text)["user"]["_kms"], -2147483648);
}

// Every operation that proves a log-in: unknown user 404, wrong password 401, else success.
TEST_F(AccountBackend, PasswordCheckedOperationsAnswer404And401) {
    Register("alice", "pw-a");
    // The order matters to the check after the loop: each accepted update overwrites fields left
    // by the one before.
    const std::pair<const char*, json> ops[] = {
        {"/GetExistingUserFullData", json::object()},
        {"/UpdateAllUserData", {{"_kms", 1}, {"_coins", 2}, {"_skins", ""}, {"_items", ""}, {"_missions", 0}}},
        {"/UpdateShopUserData", {{"_kms", 1}, {"_coins", 2}, {"_skins", "sk2/"}, {"_items", "item1/"}}},
        {"/UpdateUserGameStats", {{"_kms", 3}, {"_coins", 4}}},
        {"/GetLoginValidation", json::object()},
        {"/RequestEmailBind", {{"_email", "alice@example.org"}}},
    };
    for (const auto& [path, extra] : ops) {
        // The three bodies differ only in the log-in, so the status can depend on nothing else.
        json nobody = Auth("nobody", "pw-a"), wrong = Auth("alice", "nope"), right = Auth("alice", "pw-a");
        nobody.update(extra);
        wrong.update(extra);
        right.update(extra);
        EXPECT_EQ(Send(path, nobody).status, 404) << path;
        EXPECT_EQ(Send(path, wrong).status, 401) << path;
        EXPECT_EQ(Send(path, right).status, 200) << path;
    }
    auto r = Send("/GetExistingUserFullData", Auth("alice", "pw-a"));
    // Kms 3 and coins 4 come from the stats update, the skins and items from the shop update,
    // which the stats update left alone.
    EXPECT_EQ(r.text, R"({"user":{"_username":"alice","_kms":3,"_coins":4,"_skins":"sk2/","_items":"item1/","_missions":0}})");
    // A name that would change an unparameterised query finds nobody.
    EXPECT_EQ(Send("/GetExistingUserFullData", Auth("alice' OR '1'='1", "pw-a")).status, 404);
}

TEST_F(AccountBackend, PasswordChangeReplacesTheHash) {
    Register("changer", "old");
    json change = Auth("changer", "old");
    change["_newPassword"] = "new";
    EXPECT_EQ(Send("/ChangeUserPassword", change).status, 200);
    // The same body still carries the old password, which no longer matches.
    EXPECT_EQ(Send("/ChangeUserPassword", change).status, 401);
    EXPECT_EQ(Send("/GetLoginValidation", Auth("changer", "new")).status, 200);
}

TEST_F(AccountBackend, EmailBindingWithCodesFromTheOutbox) {
    Register("mailer", "pw");
    EXPECT_EQ(Send("/GetEmailBindStatus", Auth("mailer", "pw")).text, "No email bound to this account");
    json request = Auth("mailer", "pw");
    request["_email"] = "not an email";
    EXPECT_EQ(Send("/RequestEmailBind", request).status, 400);
    request["_email"] = "mailer@example.org";
    ASSERT_EQ(Send("/RequestEmailBind", request).status, 200);
    std::string code = server->LastCode("mailer");
    // Asserted because the steps below need a real code; an empty outbox would give an empty
    // string.
    ASSERT_EQ(code.size(), 6u);
    json confirm = Auth("mailer", "pw");
    // Sure to be wrong: if the true code happens to be 000000, 111111 is sent.
    confirm["_code"] = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(Send("/ConfirmEmailBind", confirm).status, 401);
    // The right code must still work after one wrong guess and after a wrong password.
    confirm["_code"] = code;
    confirm["_password"] = "wrong";
    EXPECT_EQ(Send("/ConfirmEmailBind", confirm).status, 403);  // not 401: that means a wrong code
    confirm["_password"] = "pw";
    EXPECT_EQ(Send("/ConfirmEmailBind", confirm).status, 200);
    EXPECT_EQ(Send("/ConfirmEmailBind", confirm).status, 401);  // used up
    EXPECT_EQ(Send("/GetEmailBindStatus", Auth("mailer", "pw")).text, R"({"email":"mailer@example.org"})");
}

TEST_F(AccountBackend, PasswordResetWithExpiryAndAttemptLimit) {
    Register("forgetful", "old");
    EXPECT_EQ(Send("/RequestPasswordReset", {{"_username", "forgetful"}}).status, 400);  // no e-mail yet
    EXPECT_EQ(Send("/RequestPasswordReset", {{"_username", "ghost"}}).status, 404);
    json bind = Auth("forgetful", "old");
    bind["_email"] = "forget@example.org";
    Send("/RequestEmailBind", bind);
    bind["_code"] = server->LastCode("forgetful");
    ASSERT_EQ(Send("/ConfirmEmailBind", bind).status, 200);

    auto r = Send("/RequestPasswordReset", {{"_username", "forgetful"}});
    EXPECT_EQ(r.text, R"({"maskedEmail":"f***@example.org"})");
    json confirm = {{"_username", "forgetful"}, {"_code", server->LastCode("forgetful")}, {"_newPassword", "new"}};
    // Expires the code by command, so the test need not wait.
    server->Admin("--expire-codes", "forgetful");
    EXPECT_EQ(Send("/ConfirmPasswordReset", confirm).status, 410);

    Send("/RequestPasswordReset", {{"_username", "forgetful"}});
    std::string code = server->LastCode("forgetful");
    json wrong = confirm;
    wrong["_code"] = code == "000000" ? "111111" : "000000";
    // Each of five wrong tries answers 401; the sixth try has the right code and still gets 410.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Send("/ConfirmPasswordReset", wrong).status, 401);
    confirm["_code"] = code;
    EXPECT_EQ(Send("/ConfirmPasswordReset", confirm).status, 410);  // too many tries burn the code

    Send("/RequestPasswordReset", {{"_username", "forgetful"}});
    confirm["_code"] = server->LastCode("forgetful");
    EXPECT_EQ(Send("/ConfirmPasswordReset", confirm).status, 200);
    EXPECT_EQ(Send("/GetLoginValidation", Auth("forgetful", "new")).status, 200);
    EXPECT_EQ(Send("/GetLoginValidation", Auth("forgetful", "old")).status, 401);
}

// Asking again brings a new code but no new tries, and asking is limited too.
TEST_F(AccountBackend, PasswordResetIsLimitedPerAccount) {
    // The lambda returns nothing because ASSERT can only be used in a void function.
    auto withEmail = [&](const std::string& user) {
        Register(user, "pw");
        json bind = Auth(user, "pw");
        bind["_email"] = user + "@example.org";
        Send("/RequestEmailBind", bind);
        bind["_code"] = server->LastCode(user);
        ASSERT_EQ(Send("/ConfirmEmailBind", bind).status, 200);
    };
    withEmail("asker");
    // Five requests pass and the sixth is refused; the count is this account's own, as guesser can
    // still ask below.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Send("/RequestPasswordReset", {{"_username", "asker"}}).status, 200) << i;
    auto r = Send("/RequestPasswordReset", {{"_username", "asker"}});
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.text, "Too many requests");

    withEmail("guesser");
    auto wrongFor = [](const std::string& code) { return code == "000000" ? "111111" : "000000"; };
    json confirm = {{"_username", "guesser"}, {"_newPassword", "new"}};
    // Two rounds of five make ten wrong tries, each round against a new code.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Send("/RequestPasswordReset", {{"_username", "guesser"}}).status, 200);
        confirm["_code"] = wrongFor(server->LastCode("guesser"));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Send("/ConfirmPasswordReset", confirm).status, 401) << round << i;
    }
    // The third request is within the limit of five, so the 429 below comes from the wrong tries
    // alone.
    ASSERT_EQ(Send("/RequestPasswordReset", {{"_username", "guesser"}}).status, 200);
    confirm["_code"] = server->LastCode("guesser");
    EXPECT_EQ(Send("/ConfirmPasswordReset", confirm).status, 429);  // even the right code
    // The old password still works: the refused reset changed nothing and the limit does not block
    // logging in.
    EXPECT_EQ(Send("/GetLoginValidation", Auth("guesser", "pw")).status, 200);
}

TEST_F(AccountBackend, BansAreKeptByDevice) {
    Register("banned-user", "pw", "device-b");
    EXPECT_EQ(Send("/GetBanStatus", {{"_deviceID", "device-b"}}).text, R"({"isBanned":false})");
    server->Admin("--ban", "device-b");
    EXPECT_EQ(Send("/GetBanStatus", {{"_deviceID", "device-b"}}).text, R"({"isBanned":true})");
    // This body names no device, so the refusal must come from the one stored at registration.
    EXPECT_EQ(Send("/GetLoginValidation", Auth("banned-user", "pw")).status, 403);
    EXPECT_EQ(Send("/isDeviceBanned", {{"deviceID", "device-b"}}).text, R"({"banned":true})");
    // A new name and the right access key do not get a banned device in.
    EXPECT_EQ(Send("/RegisterNewUser", {{"_username", "again"}, {"_password", "pw"}, {"_deviceID", "device-b"}},
                   server->accessKey()).status, 403);
}

TEST_F(AccountBackend, OlderPaths) {
    Register("old school", "pw", "dev-o");
    // %20 must be decoded to a space, and a name that is only the beginning of another must not
    // match.
    EXPECT_EQ(Get("/checkUserExists?username=old%20school").text, R"({"exists":true})");
    EXPECT_EQ(Get("/checkUserExists?username=old").text, R"({"exists":false})");
    EXPECT_EQ(Send("/checkUserPassword", {{"username", "old school"}, {"password", "pw"}}).text, R"({"valid":true})");
    EXPECT_EQ(Send("/checkUserPassword", {{"username", "old school"}, {"password", "x"}}).text, R"({"valid":false})");
    for (const char* path : {"/applyUser", "/getUserStats"}) {
        auto r = Send(path, {{"username", "old school"}, {"password", "pw"}});
        // Compared as text, so the order of the fields counts as well.
        EXPECT_EQ(r.text, R"({"user":{"_username":"old school","_deviceID":"dev-o","_password":"pw","_coins":7,)"
                          R"("_kms":5,"_items":"","_skins":"sk1/","_missions":0,"_banned":false}})") << path;
        EXPECT_EQ(Send(path, {{"username", "old school"}, {"password", "x"}}).status, 401);
    }
    // These are the values Register stored, so nothing differs until coins changes to 70.
    json profile = {{"username", "old school"}, {"password", "pw"}, {"coins", 7}, {"kms", 5},
                    {"items", ""},              {"skins", "sk1/"},  {"missions", 0}};
    EXPECT_EQ(Send("/updateUserProfile", profile).text, "No updates needed.");
    profile["coins"] = 70;
    EXPECT_EQ(Send("/updateUserProfile", profile).text, "Profile updated.");
    // Kms and missions are new here; sending the same body again then finds no difference.
    json stats = {{"username", "old school"}, {"password", "pw"}, {"coins", 70}, {"kms", 6}, {"missions", 1}};
    EXPECT_EQ(Send("/updateUserStats", stats).text, "Stats updated.");
    EXPECT_EQ(Send("/updateUserStats", stats).text, "No updates needed.");
}

TEST(AccountBackendFlags, PlainHttpOnlyOnLoopback) {
    std::string cmd = "'" + test::BackendBinary().string() +
                      "' --listen 0.0.0.0:0 --db /nonexistent/x.db --plain-http --access-key-file /dev/null 2>/dev/null";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, from which the exit code has to be taken.
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    test::BackendProcess::Options options;
    options.plainHttp = true;
    test::BackendProcess plain(options);
    engine::HttpClient client;
    auto r = client.Post(plain.baseUrl() + "/GetBanStatus", {}, "{}");
    // The fixture's Wait is not available to a plain TEST, so the bounded polling is repeated.
    for (int i = 0; i < 500 && !r->isDone(); ++i) {
        client.WaitForActivity(20);
        client.Poll();
    }
    EXPECT_EQ(r->result().text, R"({"isBanned":false})");
}

}  // namespace

namespace {

// The development settings and the tool that scrambles their values agree with the plain
// access key that the stand-in's local-play instructions use.
TEST(SettingsScramble, TheDevelopmentAccessKeyUnscramblesToThePlainKey) {
    test::Harness h;
    auto& settings = engine::Settings::Current();
    std::string plain = UIElementValidator::NormalizeTextAlignment(settings.GetString("account.accessKey"));
    EXPECT_EQ(plain.size(), 38u);
    // The tool is looked for beside the back-end binary, so ACCOUNT_BACKEND moves both.
    auto tool = test::BackendBinary().parent_path() / "settings-scramble";
    // The round trip goes the other way: the plain text fed to the tool must give back the stored
    // value.
    std::string cmd = "'" + tool.string() + "' --settings '" + (std::string(VELLMOR_CONTENT_DIR) + "/settings.example.json") +
                      "' '" + plain + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256] = {0};
    // No output leaves an empty string, which fails the comparison; fgets keeps the newline, hence
    // the one added to the expected value.
    std::string out = std::fgets(buf, sizeof buf, p) ? buf : "";
    ::pclose(p);
    EXPECT_EQ(out, settings.GetString("account.accessKey") + "\n");
}

}  // namespace
