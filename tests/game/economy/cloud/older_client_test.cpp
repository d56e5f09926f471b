#include <gtest/gtest.h>

#include "apps/account_backend/BackendProcess.h"
#include "engine/core/GameObject.h"
#include "game/economy/cloud/DBOps.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/fixtures/CloudFixture.h"

namespace {

class Runner : public engine::Component {};

template <class T> std::shared_ptr<ResultHolder<T>> Holder() { return std::make_shared<ResultHolder<T>>(); }

class OlderClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        test::UseBackend(h.rt(), server->baseUrl(), server->cert().string(), server->accessKey());
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    }
    template <class T> T Await(engine::Routine r, const std::shared_ptr<ResultHolder<T>>& holder) {
        runner->StartRoutine(std::move(r));
        EXPECT_TRUE(test::StepUntil(h, [&] { return holder->IsSet(); }));
        return holder->Result();
    }
    void RunToEnd(engine::Routine r) {
        auto handle = runner->StartRoutine(std::move(r));
        EXPECT_TRUE(test::StepUntil(h, [&] { return !handle.IsRunning(); }));
    }

    static test::BackendProcess* server;
    test::Harness h;
    Runner* runner = nullptr;
};
test::BackendProcess* OlderClient::server = nullptr;

TEST_F(OlderClient, QueriesAgainstTheStandIn) {
    UserData record("old & new", "dev-old", "pw", 3, 4, "item1/", "sk1/", 0);
    auto saved = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), saved), saved));
    auto again = Holder<bool>();
    EXPECT_FALSE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), again), again));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Cloud Function Response: User already exists"));

    auto exists = Holder<bool>(), missing = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallCheckUserExistsFunction("old & new", exists), exists));
    EXPECT_FALSE(Await(DBOps::CallCheckUserExistsFunction("old", missing), missing));

    const std::string transport = *record.TransportPassword();
    auto good = Holder<bool>(), bad = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallCheckUserPasswordFunction("old & new", transport, good), good));
    EXPECT_FALSE(Await(DBOps::CallCheckUserPasswordFunction("old & new", "pw", bad), bad));

    auto banned = Holder<bool>();
    EXPECT_FALSE(Await(DBOps::CallIsDeviseBannedFunction("dev-old", banned), banned));
    server->Admin("--ban", "dev-old");
    auto banned2 = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallIsDeviseBannedFunction("dev-old", banned2), banned2));
    EXPECT_TRUE(h.LogContains("Ban response: {\"banned\":true}"));

    for (bool apply : {true, false}) {
        auto user = Holder<std::optional<UserData>>();
        auto routine = apply ? DBOps::CallApplyUserFunctionCoroutine("old & new", transport, user)
                             : DBOps::CallGetUserStatsFunctionCoroutine("old & new", transport, user);
        auto got = Await(std::move(routine), user);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Username(), "old & new");
        EXPECT_EQ(got->DeviceID(), "dev-old");
        EXPECT_EQ(got->Password(), "pw");
        EXPECT_EQ(got->Coins(), 3);
        EXPECT_EQ(got->Kms(), 4);
        EXPECT_EQ(got->Skins(), "sk1/");
        EXPECT_TRUE(got->Banned());
    }
    auto wrong = Holder<std::optional<UserData>>();
    EXPECT_FALSE(Await(DBOps::CallApplyUserFunctionCoroutine("old & new", "nope", wrong), wrong).has_value());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Error: HTTP error 401"));
    // The record reply is logged without its password member.
    EXPECT_TRUE(h.LogContains("Response: {\"user\":{"));
    EXPECT_FALSE(h.LogContains(transport));
}

TEST_F(OlderClient, UpdatesUseTheSharedStoredLogIn) {
    UserData record("updater", "dev-u", "pw", 1, 2, "", "", 0);
    auto saved = Holder<bool>();
    ASSERT_TRUE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), saved), saved));
    // Stored by the current client, read here unchanged (and the other way round).
    Cloud::Service::SetUsername("updater");
    Cloud::Service::SetPassword("pw");
    EXPECT_EQ(DBOps::GetUsername(), "updater");
    EXPECT_EQ(DBOps::GetPassword(), "pw");
    DBOps::SetUsername("other");
    EXPECT_EQ(Cloud::Service::GetUsername(), "other");
    DBOps::SetUsername("updater");

    UserData change = record;
    change.SetCoins(50);
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_TRUE(h.LogContains("Response: Profile updated."));
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "No updates needed."));
    change.SetKms(9);
    RunToEnd(DBOps::CallUpdateUserStatsFunction(change));
    EXPECT_TRUE(h.LogContains("Response: Stats updated."));

    UserData stranger("updater", "dev-u", "wrong", 1, 2, "", "", 0);
    RunToEnd(DBOps::CallUpdateUserStatsFunction(stranger));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Response Code: 401"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Response: Password incorrect"));

    engine::KeyValueStore::Current().SetString("password", "not a stored value");
    size_t before = engine::HttpClient::Current().inFlight();
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), before);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "The profile update was not sent"));
}

TEST(OlderClientOffline, EscapedQueryAndRepliesWithoutTheMember) {
    test::Harness h;
    test::RawHttpCapture capture;
    test::UseFixtureSettings(h.rt());
    test::UseBackend(h.rt(), capture.baseUrl(), "", "k");
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    capture.body = "{}";
    auto exists = Holder<bool>();
    runner->StartRoutine(DBOps::CallCheckUserExistsFunction("a b&c", exists));
    ASSERT_TRUE(test::StepUntil(h, [&] { return exists->IsSet(); }, &capture));
    EXPECT_FALSE(exists->Result());
    EXPECT_EQ(capture.requests.at(0).rfind("GET /checkUserExists?username=a%20b%26c HTTP/1.1\r\n", 0), 0u);

    auto user = Holder<std::optional<UserData>>();
    runner->StartRoutine(DBOps::CallGetUserStatsFunctionCoroutine("a", "b", user));
    ASSERT_TRUE(test::StepUntil(h, [&] { return user->IsSet(); }, &capture));
    EXPECT_FALSE(user->Result().has_value());
    EXPECT_EQ(capture.BodyOf(1), R"({"username":"a","password":"b"})");
    EXPECT_EQ(h.ErrorCount(), 0u);  // a missing member is a plain "no", not a failure

    capture.body = "nonsense";
    auto banned = Holder<bool>();
    runner->StartRoutine(DBOps::CallIsDeviseBannedFunction("d", banned));
    ASSERT_TRUE(test::StepUntil(h, [&] { return banned->IsSet(); }, &capture));
    EXPECT_FALSE(banned->Result());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Deserialization error: "));
    EXPECT_EQ(capture.BodyOf(2), R"({"deviceID":"d"})");
}

}  // namespace
