#include <gtest/gtest.h>

#include "apps/account_backend/BackendProcess.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/cloud/PasswordEncryption.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/fixtures/CloudFixture.h"
#include "game/economy/fixtures/RecordingListener.h"

namespace {

using Cloud::Service;
using test::RecordingListener;
using Start = std::function<void(RecordingListener&)>;

std::string Transport(const std::string& p) { return *Cloud::PasswordEncryption::Encrypt(p); }

class ServiceAgainstBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        test::UseBackend(h.rt(), server->baseUrl(), server->cert().string(), server->accessKey());
    }
    // Starts one request and steps until its listener has heard back; returns what it heard.
    std::string Run(const Start& start) {
        RecordingListener l;
        start(l);
        EXPECT_TRUE(test::StepUntil(h, [&] { return !l.calls.empty(); }));
        return l.Joined();
    }
    void Register(const std::string& user, const std::string& password) {
        ASSERT_EQ(Run([&](auto& l) { Service::StartUserRegistration(&l, user, password, 5, 7, "sk1/", "", 0); }),
                  "OnUserRegistrationSuccess");
    }

    static test::BackendProcess* server;
    test::Harness h;
};
test::BackendProcess* ServiceAgainstBackend::server = nullptr;

// Every operation's status-to-callback rule, run in order against one account.
TEST_F(ServiceAgainstBackend, StatusToCallbackForEveryOperation) {
    Register("u", "pw");
    EXPECT_EQ(Service::GetUsername(), "u");  // registration stores the log-in
    EXPECT_EQ(Service::GetPassword(), "pw");
    const std::string device = engine::Device::UniqueIdentifier();
    auto code = [&] { return server->LastCode("u"); };
    auto storedLogin = [](const char* user, const char* password) {
        Service::SetUsername(user);
        Service::SetPassword(password);
    };
    struct Row {
        const char* what;
        std::function<void()> before;
        Start start;
        std::string expected;
    };
    const Row rows[] = {
        {"registration 409", {}, [](auto& l) { Service::StartUserRegistration(&l, "u", "x", 0, 0, "", "", 0); },
         "OnUserAlreadyExists"},
        {"fetch typed", {}, [](auto& l) { Service::StartGetAllUserData(&l, "u", "pw"); },
         "OnGetAllUserDataSuccess(5,7,sk1/,,0)"},
        {"fetch 401", {}, [](auto& l) { Service::StartGetAllUserData(&l, "u", "bad"); }, "OnPasswordIncorrect"},
        {"fetch 404", {}, [](auto& l) { Service::StartGetAllUserData(&l, "ghost", "pw"); }, "OnUserNotFound"},
        {"full upload", [&] { storedLogin("u", "pw"); },
         [](auto& l) { Service::StartUpdateAllUserData(&l, 10, 20, "sk1/sk2/", "item1/", 1); },
         "OnUpdateAllUserDataSuccess"},
        {"shop upload", {}, [](auto& l) { Service::StartUpdateShopUserData(&l, 11, 21, "sk1/sk2/", "item2/"); },
         "OnUpdateShopUserDataSuccess"},
        {"stats upload", {}, [](auto& l) { Service::StartUpdateUserStats(&l, 12, 22); }, "OnUpdateUserStatsSuccess"},
        {"fetch stored", {}, [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataSuccess(12,22,sk1/sk2/,item2/,1)"},
        {"ban status", {}, [](auto& l) { Service::StartGetBanStatus(&l); }, "OnGetBanStatusSuccess(false)"},
        {"validation", {}, [](auto& l) { Service::StartGetLoginValidation(&l); }, "OnGetLoginValidationSuccess(true)"},
        {"e-mail status none", {}, [](auto& l) { Service::StartGetEmailBindStatus(&l); },
         "OnGetEmailBindStatusFailed(No email found)"},
        {"reset without e-mail", {}, [](auto& l) { Service::StartRequestPasswordReset(&l, "u"); }, "OnNoEmailBinded"},
        {"e-mail request refused", {}, [](auto& l) { Service::StartRequestEmailBind(&l, "nope"); },
         "OnRequestEmailBindFailed(Invalid email)"},
        {"e-mail request", {}, [](auto& l) { Service::StartRequestEmailBind(&l, "u@example.org"); },
         "OnRequestEmailBindSuccess"},
        {"e-mail code wrong", {}, [](auto& l) { Service::StartConfirmEmailBind(&l, "x"); },
         "OnVerificationCodeIncorrect"},
        {"e-mail code expired", [&] { server->Admin("--expire-codes", "u"); },
         [&](auto& l) { Service::StartConfirmEmailBind(&l, code()); }, "OnVerificationCodeExpired"},
        {"e-mail request again", {}, [](auto& l) { Service::StartRequestEmailBind(&l, "u@example.org"); },
         "OnRequestEmailBindSuccess"},
        {"e-mail code", {}, [&](auto& l) { Service::StartConfirmEmailBind(&l, code()); }, "OnConfirmEmailBindSuccess"},
        {"e-mail status", {}, [](auto& l) { Service::StartGetEmailBindStatus(&l); },
         "OnGetEmailBindStatusSuccess(u@example.org)"},
        {"reset unknown user", {}, [](auto& l) { Service::StartRequestPasswordReset(&l, "ghost"); },
         "OnRequestPasswordResetFailed(User not found)"},
        {"reset request", {}, [](auto& l) { Service::StartRequestPasswordReset(&l, "u"); },
         "OnRequestPasswordResetSuccess(u***@example.org)"},
        {"reset code wrong", {}, [](auto& l) { Service::StartConfirmPasswordReset(&l, "u", "x", "pw2"); },
         "OnVerificationCodeIncorrect"},
        {"reset code expired", [&] { server->Admin("--expire-codes", "u"); },
         [&](auto& l) { Service::StartConfirmPasswordReset(&l, "u", code(), "pw2"); }, "OnVerificationCodeExpired"},
        {"reset request again", {}, [](auto& l) { Service::StartRequestPasswordReset(&l, "u"); },
         "OnRequestPasswordResetSuccess(u***@example.org)"},
        {"reset", [] { Service::SetUsername("someone else"); },
         [&](auto& l) { Service::StartConfirmPasswordReset(&l, "u", code(), "pw2"); }, "OnConfirmPasswordResetSuccess"},
        {"password change", {}, [](auto& l) { Service::StartChangePassword(&l, "pw3"); }, "OnPasswordChangeSuccess"},
        // A stored password the back end does not accept.
        {"full upload 401", [&] { storedLogin("u", "stale"); },
         [](auto& l) { Service::StartUpdateAllUserData(&l, 1, 1, "", "", 0); }, "OnPasswordIncorrect"},
        {"shop upload 401", {}, [](auto& l) { Service::StartUpdateShopUserData(&l, 1, 1, "", ""); },
         "OnPasswordIncorrect"},
        {"stats upload 401", {}, [](auto& l) { Service::StartUpdateUserStats(&l, 1, 1); }, "OnPasswordIncorrect"},
        {"validation 401", {}, [](auto& l) { Service::StartGetLoginValidation(&l); },
         "OnPasswordIncorrect OnGetLoginValidationSuccess(false)"},
        {"password change 401", {}, [](auto& l) { Service::StartChangePassword(&l, "x"); }, "OnPasswordIncorrect"},
        {"e-mail status 401", {}, [](auto& l) { Service::StartGetEmailBindStatus(&l); }, "OnPasswordIncorrect"},
        {"e-mail request 401", {}, [](auto& l) { Service::StartRequestEmailBind(&l, "u@example.org"); },
         "OnRequestEmailBindFailed(Password incorrect)"},
        {"e-mail confirm wrong password", {}, [](auto& l) { Service::StartConfirmEmailBind(&l, "123456"); },
         "OnConfirmEmailBindFailed(Password incorrect)"},
        // A stored user the back end does not know.
        {"full upload 404", [&] { storedLogin("ghost", "pw"); },
         [](auto& l) { Service::StartUpdateAllUserData(&l, 1, 1, "", "", 0); }, "OnUserNotFound"},
        {"shop upload 404", {}, [](auto& l) { Service::StartUpdateShopUserData(&l, 1, 1, "", ""); }, "OnUserNotFound"},
        {"stats upload 404", {}, [](auto& l) { Service::StartUpdateUserStats(&l, 1, 1); }, "OnUserNotFound"},
        {"validation 404", {}, [](auto& l) { Service::StartGetLoginValidation(&l); },
         "OnUserNotFound OnGetLoginValidationSuccess(false)"},
        {"password change 404", {}, [](auto& l) { Service::StartChangePassword(&l, "x"); }, "OnUserNotFound"},
        {"e-mail status 404", {}, [](auto& l) { Service::StartGetEmailBindStatus(&l); }, "OnUserNotFound"},
        {"e-mail confirm 404", {}, [](auto& l) { Service::StartConfirmEmailBind(&l, "1"); },
         "OnConfirmEmailBindFailed(User not found)"},
        // A banned device.
        {"banned", [&] { server->Admin("--ban", device); }, [](auto& l) { Service::StartGetBanStatus(&l); },
         "OnGetBanStatusSuccess(true)"},
        {"validation 403", [&] { storedLogin("u", "pw3"); }, [](auto& l) { Service::StartGetLoginValidation(&l); },
         "OnGetLoginValidationSuccess(false)"},
        {"registration refused", {},
         [](auto& l) { Service::StartUserRegistration(&l, "new", "x", 0, 0, "", "", 0); },
         "OnUserRegistrationFailed(Device banned)"},
    };
    for (const auto& row : rows) {
        engine::Runtime::Scope scope(h.rt());
        if (row.before) row.before();
        EXPECT_EQ(Run(row.start), row.expected) << row.what;
        if (std::string(row.what) == "reset") {
            EXPECT_EQ(Service::GetUsername(), "u");
            EXPECT_EQ(Service::GetPassword(), "pw2");
        }
        if (std::string(row.what) == "password change") {
            EXPECT_EQ(Service::GetPassword(), "pw3");
        }
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[Cloud] Login Validation Failed (401): Password incorrect"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "[Cloud] Login validation check complete. Is Valid: True"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "[Cloud] User data loaded successfully!"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[Cloud] Get User Data Failed (401): Password incorrect"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "\nCloud Function Response: User already exists"));
    // No password, in either form, ever reaches the log.
    for (const char* pw : {"pw", "pw2", "pw3", "stale"}) EXPECT_FALSE(h.LogContains(Transport(pw))) << pw;
    EXPECT_FALSE(h.LogContains("\"pw"));
}

TEST_F(ServiceAgainstBackend, TwoRequestsInOneFrameEachReportToTheirListener) {
    Register("twice", "pw");
    RecordingListener a, b;
    Service::StartGetAllUserData(&a, "twice", "pw");
    Service::StartGetAllUserData(&b, "twice", "wrong");
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), 2u);
    ASSERT_TRUE(test::StepUntil(h, [&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(a.Joined(), "OnGetAllUserDataSuccess(5,7,sk1/,,0)");
    EXPECT_EQ(b.Joined(), "OnPasswordIncorrect");
}

TEST_F(ServiceAgainstBackend, ASuccessCallbackThatThrowsIsContained) {
    Register("thrower", "pw");
    struct Throwing : RecordingListener {
        void OnGetAllUserDataSuccess(int, int, const std::string&, const std::string&, int) override {
            throw std::runtime_error("listener bug");
        }
        void OnUpdateUserStatsSuccess() override { throw std::runtime_error("listener bug 2"); }
    } l;
    Service::StartGetAllUserData(&l, "thrower", "pw");
    ASSERT_TRUE(test::StepUntil(h, [&] { return !l.calls.empty(); }));
    EXPECT_EQ(l.Joined(), "OnGetAllUserDataFailed(Failed to parse data)");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[Cloud] Failed to parse user data JSON: listener bug"));
    // Outside a parse step the error ends the request with an error line; the game goes on.
    Service::StartUpdateUserStats(&l, 1, 1);
    ASSERT_TRUE(test::StepUntil(h, [&] { return h.LogContains("listener bug 2"); }));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "/UpdateUserGameStats ended with an error: listener bug 2"));
    h.StepFrames(2);
}

TEST_F(ServiceAgainstBackend, AListenerDestroyedInFlightIsNotCalled) {
    Register("leaver", "pw");
    auto* go = engine::GameObject::Create("screen");
    auto* screen = go->AddComponent<test::RecordingComponent>();
    Service::StartGetAllUserData(screen);
    Service::StartChangePassword(screen, "newer");
    engine::Destroy(go);
    h.Step();  // the object is freed at the end of this frame
    ASSERT_TRUE(test::StepUntil(h, [] { return engine::HttpClient::Current().inFlight() == 0; }));
    h.Step();
    // The back end changed the password, so the stored one follows it, callback or not.
    engine::Runtime::Scope scope(h.rt());
    EXPECT_EQ(Service::GetPassword(), "newer");
    EXPECT_EQ(h.ErrorCount(), 0u);
}

class ServiceOffline : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        test::UseBackend(h.rt(), capture.baseUrl(), "", "the-access-key");
    }
    std::string Run(const Start& start) {
        RecordingListener l;
        start(l);
        EXPECT_TRUE(test::StepUntil(h, [&] { return !l.calls.empty(); }, &capture));
        return l.Joined();
    }
    test::Harness h;
    test::RawHttpCapture capture;
};

TEST_F(ServiceOffline, WithoutAStoredLogInTheOperationsAnswerAtOnceAndSendNothing) {
    const std::pair<const char*, Start> ops[] = {
        {"OnUserNotFound", [](auto& l) { Service::StartGetAllUserData(&l); }},
        {"OnUserNotFound", [](auto& l) { Service::StartGetAllUserData(&l, "", "pw"); }},
        {"OnUserNotFound", [](auto& l) { Service::StartUpdateAllUserData(&l, 1, 2, "", "", 0); }},
        {"OnUserNotFound", [](auto& l) { Service::StartUpdateShopUserData(&l, 1, 2, "", ""); }},
        {"OnUserNotFound", [](auto& l) { Service::StartUpdateUserStats(&l, 1, 2); }},
        {"OnUserNotFound OnGetLoginValidationSuccess(false)", [](auto& l) { Service::StartGetLoginValidation(&l); }},
        {"OnUserNotFound", [](auto& l) { Service::StartRequestEmailBind(&l, "a@b.c"); }},
        {"OnUserNotFound", [](auto& l) { Service::StartConfirmEmailBind(&l, "1"); }},
        {"OnUserNotFound", [](auto& l) { Service::StartGetEmailBindStatus(&l); }},
    };
    EXPECT_FALSE(Service::IsLocalLoginSaved());
    for (const auto& [expected, start] : ops) {
        RecordingListener l;
        start(l);
        EXPECT_EQ(l.Joined(), expected);
        EXPECT_EQ(engine::HttpClient::Current().inFlight(), 0u);
    }
    // The password change reads the log-in without testing it and sends anyway.
    capture.status = 404;
    capture.body = "User not found";
    EXPECT_EQ(Run([](auto& l) { Service::StartChangePassword(&l, "new"); }), "OnUserNotFound");
    EXPECT_EQ(capture.BodyOf(0),
              R"({"_username":"","_password":")" + Transport("") + R"(","_newPassword":")" + Transport("new") + "\"}");
}

TEST_F(ServiceOffline, RequestBytesAreExactlyTheJsonWriterOutput) {
    Run([](auto& l) { Service::StartUserRegistration(&l, "a\"b\\c", "pw", 5, -7, "sk1/", "", 0); });
    const std::string& req = capture.requests.at(0);
    EXPECT_EQ(req.rfind("POST /RegisterNewUser HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(req.find("\r\nX-Auth-Key: the-access-key\r\n"), std::string::npos);
    EXPECT_EQ(capture.BodyOf(0), R"({"_username":"a\"b\\c","_password":")" + Transport("pw") +
                                     R"(","_deviceID":")" + engine::Device::UniqueIdentifier() +
                                     R"(","_kms":5,"_coins":-7,"_skins":"sk1/","_items":"","_missions":0})");
    Service::SetUsername("user");
    Service::SetPassword("pw");
    const std::pair<Start, std::string> bodies[] = {
        {[](auto& l) { Service::StartGetAllUserData(&l); }, R"({"_username":"user","_password":"P"})"},
        {[](auto& l) { Service::StartUpdateAllUserData(&l, 1, 2, "s", "i", 3); },
         R"({"_username":"user","_password":"P","_kms":1,"_coins":2,"_skins":"s","_items":"i","_missions":3})"},
        {[](auto& l) { Service::StartUpdateShopUserData(&l, 1, 2, "s", "i"); },
         R"({"_username":"user","_password":"P","_kms":1,"_coins":2,"_skins":"s","_items":"i"})"},
        {[](auto& l) { Service::StartUpdateUserStats(&l, 1, 2); },
         R"({"_username":"user","_password":"P","_kms":1,"_coins":2})"},
        {[](auto& l) { Service::StartGetBanStatus(&l); }, R"({"_deviceID":"D"})"},
        {[](auto& l) { Service::StartGetLoginValidation(&l); }, R"({"_username":"user","_password":"P"})"},
        {[](auto& l) { Service::StartRequestEmailBind(&l, "e\"@x"); },
         R"({"_username":"user","_password":"P","_email":"e\"@x"})"},
        {[](auto& l) { Service::StartConfirmEmailBind(&l, "123"); },
         R"({"_username":"user","_password":"P","_code":"123"})"},
        {[](auto& l) { Service::StartGetEmailBindStatus(&l); }, R"({"_username":"user","_password":"P"})"},
        {[](auto& l) { Service::StartRequestPasswordReset(&l, "user"); }, R"({"_username":"user"})"},
        {[](auto& l) { Service::StartConfirmPasswordReset(&l, "user", "123", "n"); },
         R"({"_username":"user","_code":"123","_newPassword":"N"})"},
    };
    for (size_t i = 0; i < std::size(bodies); ++i) {
        std::string expected = bodies[i].second;
        for (auto [mark, value] : {std::pair<std::string, std::string>{"\"P\"", "\"" + Transport("pw") + "\""},
                                   {"\"N\"", "\"" + Transport("n") + "\""},
                                   {"\"D\"", "\"" + engine::Device::UniqueIdentifier() + "\""}})
            if (auto at = expected.find(mark); at != std::string::npos) expected.replace(at, mark.size(), value);
        Run(bodies[i].first);
        EXPECT_EQ(capture.BodyOf(i + 1), expected) << i;
        EXPECT_EQ(capture.requests[i + 1].find("X-Auth-Key"), std::string::npos);
    }
}

TEST_F(ServiceOffline, RepliesThatCannotBeReadAndOtherStatuses) {
    Service::SetUsername("user");
    Service::SetPassword("pw");
    struct Row {
        int status;
        const char* body;
        Start start;
        const char* expected;
    };
    const Row rows[] = {
        {200, R"({"nouser":1})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        {200, R"({"user":{"_kms":3}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataSuccess(3,0,,,0)"},
        {200, R"({"user":{"_kms":3,"_skins":null}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataSuccess(3,0,,,0)"},
        {200, R"({"user":{"_kms":"3"}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        // Integers must fit 32 signed bits; a wider one is unreadable, never wrapped.
        {200, R"({"user":{"_kms":2147483647,"_coins":-2147483648}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataSuccess(2147483647,-2147483648,,,0)"},
        {200, R"({"user":{"_kms":18446744073709551615}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        {200, R"({"user":{"_coins":9223372036854775808}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        {200, R"({"user":{"_missions":2147483648}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        {200, R"({"user":{"_kms":-2147483649}})", [](auto& l) { Service::StartGetAllUserData(&l); },
         "OnGetAllUserDataFailed(Failed to parse data)"},
        {500, "boom", [](auto& l) { Service::StartGetAllUserData(&l); }, "OnGetAllUserDataFailed(boom)"},
        {200, "not json", [](auto& l) { Service::StartGetBanStatus(&l); }, "OnGetBanStatusFailed(Failed to parse data)"},
        {200, "{}", [](auto& l) { Service::StartGetBanStatus(&l); }, "OnGetBanStatusSuccess(false)"},
        {401, "nope", [](auto& l) { Service::StartGetBanStatus(&l); }, "OnGetBanStatusFailed(nope)"},
        {200, "{}", [](auto& l) { Service::StartGetLoginValidation(&l); }, "OnGetLoginValidationSuccess(false)"},
        {200, "[1]", [](auto& l) { Service::StartGetLoginValidation(&l); },
         "OnGetLoginValidationFailed(Failed to parse data)"},
        {500, "", [](auto& l) { Service::StartGetLoginValidation(&l); }, "OnGetLoginValidationFailed(HTTP error 500)"},
        {404, "Gone", [](auto& l) { Service::StartGetEmailBindStatus(&l); }, "OnUserNotFound"},
        {200, "{\"email\":5}", [](auto& l) { Service::StartGetEmailBindStatus(&l); },
         "OnGetEmailBindStatusFailed(Failed to parse data)"},
        {200, "{}", [](auto& l) { Service::StartRequestPasswordReset(&l, "u"); }, "OnRequestPasswordResetSuccess()"},
        {200, "x", [](auto& l) { Service::StartRequestPasswordReset(&l, "u"); },
         "OnRequestPasswordResetFailed(Failed to parse data)"},
        {409, "Taken", [](auto& l) { Service::StartUserRegistration(&l, "u", "p", 0, 0, "", "", 0); },
         "OnUserAlreadyExists"},
        {500, "later", [](auto& l) { Service::StartRequestEmailBind(&l, "a@b.c"); },
         "OnRequestEmailBindFailed(later)"},
    };
    for (const auto& row : rows) {
        capture.status = row.status;
        capture.body = row.body;
        EXPECT_EQ(Run(row.start), row.expected) << row.status << " " << row.body;
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[Cloud] Failed to parse user data JSON: "));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[Cloud] Failed to parse validation JSON: "));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[Cloud] Failed to parse email status JSON: "));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[Cloud] Failed to parse masked email JSON: "));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[Cloud] Get User Data Failed (500): boom"));
    // The 409 stored nothing.
    EXPECT_EQ(Service::GetUsername(), "user");
}

TEST_F(ServiceOffline, ATransportFailureGoesToTheFailedCallbackWithTheTransportText) {
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        engine::Settings::Current().Set("account.baseUrl", "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    }
    std::string heard = Run([](auto& l) { Service::StartGetAllUserData(&l, "u", "pw"); });
    EXPECT_EQ(heard.rfind("OnGetAllUserDataFailed(", 0), 0u);
    EXPECT_GT(heard.size(), std::string("OnGetAllUserDataFailed()").size());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[Cloud] Get User Data Failed (0): "));
}

TEST_F(ServiceOffline, AStoredLogInThatDoesNotDecryptCountsAsNone) {
    engine::KeyValueStore::Current().SetString("user", "written with other key material");
    engine::KeyValueStore::Current().SetString("password", *Cloud::PasswordEncryption::Encrypt("x"));
    EXPECT_FALSE(Service::IsLocalLoginSaved());
    EXPECT_EQ(Service::GetUsername(), "");
    EXPECT_EQ(Run([](auto& l) { Service::StartGetAllUserData(&l); }), "OnUserNotFound");
    Service::GetUsername();
    Service::GetPassword();
    EXPECT_EQ(h.ErrorCount(), 2u);  // once per stored value, however often it is read
    EXPECT_TRUE(h.LogContains("[Cloud] The stored \"user\" value cannot be decrypted"));
    Service::SetUsername("fresh");
    EXPECT_EQ(Service::GetUsername(), "fresh");
}

// The address is judged by the host libcurl will connect to, not by how its text begins.
TEST_F(ServiceOffline, PlainHttpGoesOnlyToThisMachine) {
    const std::string port = capture.baseUrl().substr(capture.baseUrl().rfind(':') + 1);
    const std::pair<std::string, bool> rows[] = {
        {"http://127.0.0.1:" + port, true},
        {"http://LocalHost:" + port, true},
        {"http://127.0.0.1:@0.0.0.0:" + port, false},  // user "127.0.0.1", host 0.0.0.0
        {"http://127.0.0.1:@some.host/", false},
        {"http://localhost@example.invalid/", false},
        {"http://localhost.example.invalid/", false},
        {"http://user:secret@127.0.0.1:" + port, false},  // no credentials in the address
        {"http://example.org", false},
        {"ftp://127.0.0.1:" + port, false},
        {"127.0.0.1:" + port, false},
        {"", false},
    };
    for (const auto& [base, accepted] : rows) {
        engine::Settings::Current().Set("account.baseUrl", base);
        size_t sent = capture.requests.size();
        RecordingListener l;
        Service::StartGetBanStatus(&l);
        EXPECT_TRUE(l.calls.empty()) << base;  // never before the start call has returned
        ASSERT_TRUE(test::StepUntil(h, [&] { return !l.calls.empty(); }, &capture)) << base;
        if (accepted) {
            EXPECT_EQ(l.Joined(), "OnGetBanStatusSuccess(false)") << base;
            EXPECT_EQ(capture.requests.size(), sent + 1) << base;
        } else {
            EXPECT_EQ(l.Joined(), "OnGetBanStatusFailed(The request could not be sent)") << base;
            EXPECT_EQ(capture.requests.size(), sent) << base;
        }
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "No usable back-end address"));
    EXPECT_FALSE(h.LogContains("secret"));
}

// A request that cannot be sent still ends in its operation's failure callback, on a later
// frame, so a screen waiting for the outcome is never left locked.
TEST_F(ServiceOffline, ARequestThatCannotBeSentReportsItsFailure) {
    const std::pair<Start, const char*> ops[] = {
        {[](auto& l) { Service::StartUserRegistration(&l, "u", "p", 0, 0, "", "", 0); }, "OnUserRegistrationFailed"},
        {[](auto& l) { Service::StartGetAllUserData(&l); }, "OnGetAllUserDataFailed"},
        {[](auto& l) { Service::StartGetAllUserData(&l, "u", "p"); }, "OnGetAllUserDataFailed"},
        {[](auto& l) { Service::StartUpdateAllUserData(&l, 1, 2, "", "", 0); }, "OnUpdateAllUserDataFailed"},
        {[](auto& l) { Service::StartUpdateShopUserData(&l, 1, 2, "", ""); }, "OnUpdateShopUserDataFailed"},
        {[](auto& l) { Service::StartUpdateUserStats(&l, 1, 2); }, "OnUpdateUserStatsFailed"},
        {[](auto& l) { Service::StartGetBanStatus(&l); }, "OnGetBanStatusFailed"},
        {[](auto& l) { Service::StartGetLoginValidation(&l); }, "OnGetLoginValidationFailed"},
        {[](auto& l) { Service::StartChangePassword(&l, "n"); }, "OnPasswordChangeFailed"},
        {[](auto& l) { Service::StartRequestEmailBind(&l, "a@b.c"); }, "OnRequestEmailBindFailed"},
        {[](auto& l) { Service::StartConfirmEmailBind(&l, "1"); }, "OnConfirmEmailBindFailed"},
        {[](auto& l) { Service::StartGetEmailBindStatus(&l); }, "OnGetEmailBindStatusFailed"},
        {[](auto& l) { Service::StartRequestPasswordReset(&l, "u"); }, "OnRequestPasswordResetFailed"},
        {[](auto& l) { Service::StartConfirmPasswordReset(&l, "u", "1", "n"); }, "OnConfirmPasswordResetFailed"},
    };
    Service::SetUsername("user");
    Service::SetPassword("pw");
    auto& settings = engine::Settings::Current();
    for (const auto& [start, failed] : ops) {
        settings.Set("account.baseUrl", "http://example.org");
        RecordingListener l;
        start(l);
        EXPECT_TRUE(l.calls.empty()) << failed;
        h.Step();
        EXPECT_EQ(l.Joined(), std::string(failed) + "(The request could not be sent)");
    }
    settings.Set("account.baseUrl", capture.baseUrl());
    // The other ways a start can fail before sending: key material missing, a text the JSON
    // writer refuses.
    const struct {
        const char* what;
        std::function<void()> before;
        Start start;
        const char* expected;
    } causes[] = {
        {"no access key", [&] { settings.Set("account.accessKey", ""); },
         [](auto& l) { Service::StartUserRegistration(&l, "u", "p", 0, 0, "", "", 0); },
         "OnUserRegistrationFailed(The request could not be sent)"},
        {"no password key", [&] { settings.Set("ciphers.passwordKey", ""); },
         [](auto& l) { Service::StartUpdateUserStats(&l, 1, 2); },
         "OnUpdateUserStatsFailed(The request could not be sent)"},
        {"not UTF-8", {}, [](auto& l) { Service::StartRequestPasswordReset(&l, "\xff\xfe"); },
         "OnRequestPasswordResetFailed(The request could not be sent)"},
    };
    for (const auto& c : causes) {
        test::UseFixtureSettings(h.rt());
        settings.Set("account.baseUrl", capture.baseUrl());
        if (c.before) c.before();
        RecordingListener l;
        c.start(l);
        h.Step();
        EXPECT_EQ(l.Joined(), c.expected) << c.what;
    }
    EXPECT_TRUE(capture.requests.empty());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "/RegisterNewUser was not sent: no access key"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[Cloud] Update User Stats Failed (0): The request could not be sent"));
}

}  // namespace
