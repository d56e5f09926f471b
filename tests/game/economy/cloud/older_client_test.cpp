/*
 * Runs the DBOps routines against a real backend process and against a capture server that returns
 * a fixed body. A query routine runs on a component and puts its answer into a ResultHolder shared
 * with the test, which steps the harness until the holder is set; the update routines have no
 * holder and are followed through their handle. The online tests share one backend, so saved
 * records and bans outlive a single test and each test uses its own user and device names. The
 * offline tests check the exact requests and what becomes of unusable replies.
 */
#include <gtest/gtest.h>

#include "apps/account_backend/BackendProcess.h"
#include "engine/core/GameObject.h"
#include "game/economy/cloud/DBOps.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/fixtures/CloudFixture.h"

namespace {

// Has no behaviour of its own; routines need a component to run on.
class Runner : public engine::Component {};

// Shared because the routine writes the holder while the test waits on it. Each query takes a new
// one, as a holder that is already set would end the wait at once.
template <class T> std::shared_ptr<ResultHolder<T>> Holder() { return std::make_shared<ResultHolder<T>>(); }

class OlderClient : public ::testing::Test {
protected:
    // The process is started once for the suite, while the harness and its stored values are new
    // for each test.
    static void SetUpTestSuite() { server = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        // Comes after the fixture settings, so the address, certificate and key of the running
        // backend are the ones in force.
        test::UseBackend(h.rt(), server->baseUrl(), server->cert().string(), server->accessKey());
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    }
    template <class T> T Await(engine::Routine r, const std::shared_ptr<ResultHolder<T>>& holder) {
        runner->StartRoutine(std::move(r));
        EXPECT_TRUE(test::StepUntil(h, [&] { return holder->IsSet(); }));
        return holder->Result();
    }
    // For routines that deliver no result: the wait ends when the routine itself has finished,
    // whether or not it sent anything.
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
    // The space and the "&" in the name are there for the query string: unescaped, the "&" would
    // end the value after "old ".
    UserData record("old & new", "dev-old", "pw", 3, 4, "item1/", "sk1/", 0);
    auto saved = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), saved), saved));
    auto again = Holder<bool>();
    // The same record again gives false, and the server's own text goes to the log.
    EXPECT_FALSE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), again), again));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Cloud Function Response: User already exists"));

    auto exists = Holder<bool>(), missing = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallCheckUserExistsFunction("old & new", exists), exists));
    EXPECT_FALSE(Await(DBOps::CallCheckUserExistsFunction("old", missing), missing));

    // The server compares the transport form of the password. The plain "pw" is therefore refused
    // below, although it is the right password.
    const std::string transport = *record.TransportPassword();
    auto good = Holder<bool>(), bad = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallCheckUserPasswordFunction("old & new", transport, good), good));
    EXPECT_FALSE(Await(DBOps::CallCheckUserPasswordFunction("old & new", "pw", bad), bad));

    auto banned = Holder<bool>();
    EXPECT_FALSE(Await(DBOps::CallIsDeviseBannedFunction("dev-old", banned), banned));
    // The device is asked about before and after this call, so the changed answer can only come
    // from the ban.
    server->Admin("--ban", "dev-old");
    auto banned2 = Holder<bool>();
    EXPECT_TRUE(Await(DBOps::CallIsDeviseBannedFunction("dev-old", banned2), banned2));
    EXPECT_TRUE(h.LogContains("Ban response: {\"banned\":true}"));

    // Both routines send the same log-in and have to yield the same record, so one set of checks
    // serves for both.
    for (bool apply : {true, false}) {
        auto user = Holder<std::optional<UserData>>();
        auto routine = apply ? DBOps::CallApplyUserFunctionCoroutine("old & new", transport, user)
                             : DBOps::CallGetUserStatsFunctionCoroutine("old & new", transport, user);
        auto got = Await(std::move(routine), user);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Username(), "old & new");
        EXPECT_EQ(got->DeviceID(), "dev-old");
        // The transport form was sent, yet the record that comes back holds the plain password.
        EXPECT_EQ(got->Password(), "pw");
        EXPECT_EQ(got->Coins(), 3);
        EXPECT_EQ(got->Kms(), 4);
        EXPECT_EQ(got->Skins(), "sk1/");
        // The user shows as banned through the device banned above.
        EXPECT_TRUE(got->Banned());
    }
    auto wrong = Holder<std::optional<UserData>>();
    // A refused log-in gives an empty optional, not a record with default values.
    EXPECT_FALSE(Await(DBOps::CallApplyUserFunctionCoroutine("old & new", "nope", wrong), wrong).has_value());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Error: HTTP error 401"));
    // The record reply is logged without its password member.
    EXPECT_TRUE(h.LogContains("Response: {\"user\":{"));
    // Stands at the end so that it covers the log lines of all the queries before it.
    EXPECT_FALSE(h.LogContains(transport));
}

TEST_F(OlderClient, UpdatesUseTheSharedStoredLogIn) {
    UserData record("updater", "dev-u", "pw", 1, 2, "", "", 0);
    auto saved = Holder<bool>();
    ASSERT_TRUE(Await(DBOps::CallSaveUserDataFunction(record.ToJson().dump(), saved), saved));
    // Stored by the current client, read here unchanged (and the other way round).
    Cloud::Service::SetUsername("updater");
    Cloud::Service::SetPassword("pw");
    // Both clients read and write the same stored entries in the same form, so a player stays
    // logged in whichever of them wrote last.
    EXPECT_EQ(DBOps::GetUsername(), "updater");
    EXPECT_EQ(DBOps::GetPassword(), "pw");
    DBOps::SetUsername("other");
    EXPECT_EQ(Cloud::Service::GetUsername(), "other");
    // Put back before the updates, because the profile update works with the stored log-in.
    DBOps::SetUsername("updater");

    // A copy, so that record keeps the values that were saved.
    UserData change = record;
    change.SetCoins(50);
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_TRUE(h.LogContains("Response: Profile updated."));
    // The first call already stored 50 coins, so the repeated one finds no difference.
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Info, "No updates needed."));
    change.SetKms(9);
    RunToEnd(DBOps::CallUpdateUserStatsFunction(change));
    EXPECT_TRUE(h.LogContains("Response: Stats updated."));

    // The stored log-in is still correct at this point. The 401 therefore shows that the stats
    // update sends the password of the record it is given.
    UserData stranger("updater", "dev-u", "wrong", 1, 2, "", "", 0);
    RunToEnd(DBOps::CallUpdateUserStatsFunction(stranger));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Response Code: 401"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Response: Password incorrect"));

    // Written straight into the store, past the encryption, so it cannot be decrypted. Without a
    // password the profile update ends with a log line and no request.
    engine::KeyValueStore::Current().SetString("password", "not a stored value");
    size_t before = engine::HttpClient::Current().inFlight();
    RunToEnd(DBOps::CallUpdateUserProfileFunction(change));
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), before);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "The profile update was not sent"));
}

// Uses the capture server to see the raw request text, which the real backend would not show.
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
    // The space becomes %20 and the "&" becomes %26, so the name stays a single value. rfind with
    // position 0 compares only the start of the request; the headers after it are left open.
    EXPECT_EQ(capture.requests.at(0).rfind("GET /checkUserExists?username=a%20b%26c HTTP/1.1\r\n", 0), 0u);

    auto user = Holder<std::optional<UserData>>();
    runner->StartRoutine(DBOps::CallGetUserStatsFunctionCoroutine("a", "b", user));
    ASSERT_TRUE(test::StepUntil(h, [&] { return user->IsSet(); }, &capture));
    EXPECT_FALSE(user->Result().has_value());
    // Requests are numbered from 0 across the whole test, so this is the second one. The given
    // password goes out unchanged: turning it into the transport form is up to the caller.
    EXPECT_EQ(capture.BodyOf(1), R"({"username":"a","password":"b"})");
    // Must stay ahead of the next reply, which is not JSON and does log an error.
    EXPECT_EQ(h.ErrorCount(), 0u);  // a missing member is a plain "no", not a failure

    capture.body = "nonsense";
    auto banned = Holder<bool>();
    runner->StartRoutine(DBOps::CallIsDeviseBannedFunction("d", banned));
    ASSERT_TRUE(test::StepUntil(h, [&] { return banned->IsSet(); }, &capture));
    // An unreadable reply ends as false, the same result as a plain "no"; only the log tells them
    // apart.
    EXPECT_FALSE(banned->Result());
    // The parser's own message follows the prefix.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Deserialization error: [json.exception.parse_error"));
    EXPECT_EQ(capture.BodyOf(2), R"({"deviceID":"d"})");
}

// Gives each test its own capture server, with "k" as access key and no certificate.
class OlderClientOfflineRecords : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        test::UseBackend(h.rt(), capture.baseUrl(), "", "k");
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    }
    template <class T> T Await(engine::Routine r, const std::shared_ptr<ResultHolder<T>>& holder) {
        runner->StartRoutine(std::move(r));
        EXPECT_TRUE(test::StepUntil(h, [&] { return holder->IsSet(); }, &capture));
        return holder->Result();
    }
    test::Harness h;
    test::RawHttpCapture capture;
    Runner* runner = nullptr;
};

TEST_F(OlderClientOfflineRecords, ARecordNumberThatDoesNotFitIsUnreadable) {
    // The rows sit on both limits of a 32-bit int and one step beyond each. Cut down to 32 bits,
    // 5000000000 would turn into a believable 705032704 coins, and 18446744073709551615 into -1,
    // so such a record has to be rejected as a whole. The replies hold only _coins, which also
    // shows that the other members may be absent.
    const std::pair<const char*, std::optional<int>> rows[] = {
        {R"({"user":{"_coins":2147483647}})", 2147483647},
        {R"({"user":{"_coins":-2147483648}})", -2147483648},
        {R"({"user":{"_coins":5000000000}})", std::nullopt},
        {R"({"user":{"_coins":18446744073709551615}})", std::nullopt},
        {R"({"user":{"_coins":2147483648}})", std::nullopt},
        {R"({"user":{"_coins":-2147483649}})", std::nullopt},
    };
    for (const auto& [reply, coins] : rows) {
        capture.body = reply;
        auto user = Holder<std::optional<UserData>>();
        auto got = Await(DBOps::CallGetUserStatsFunctionCoroutine("a", "b", user), user);
        // An ASSERT, because the next line reads the record and needs it to exist.
        ASSERT_EQ(got.has_value(), coins.has_value()) << reply;
        if (coins) EXPECT_EQ(got->Coins(), *coins);
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Deserialization error: _coins is out of range"));
}

// Every query sets its result even when nothing could be sent, so an awaiting caller never
// waits for ever.
TEST_F(OlderClientOfflineRecords, AQueryThatCannotBeSentStillAnswers) {
    auto& settings = engine::Settings::Current();
    // With this address no request can be made, so every routine has to set its result on its own.
    settings.Set("account.baseUrl", "http://127.0.0.1:@some.host/");
    using MakeBool = std::function<engine::Routine(DBOps::BoolResult)>;
    // Functions instead of finished routines, so that each query is created with its own holder
    // inside the loop.
    const std::pair<const char*, MakeBool> queries[] = {
        {"save", [](auto t) { return DBOps::CallSaveUserDataFunction("{}", t); }},
        {"exists", [](auto t) { return DBOps::CallCheckUserExistsFunction("a", t); }},
        {"banned", [](auto t) { return DBOps::CallIsDeviseBannedFunction("d", t); }},
        {"password", [](auto t) { return DBOps::CallCheckUserPasswordFunction("a", "b", t); }},
    };
    for (const auto& [what, make] : queries) {
        auto result = Holder<bool>();
        EXPECT_FALSE(Await(make(result), result)) << what;
    }
    auto user = Holder<std::optional<UserData>>();
    EXPECT_FALSE(Await(DBOps::CallApplyUserFunctionCoroutine("a", "b", user), user).has_value());

    settings.Set("account.baseUrl", capture.baseUrl());
    // The address works again and the access key is now empty, which is enough to keep a request
    // from being sent.
    settings.Set("account.accessKey", "");
    auto saved = Holder<bool>();
    EXPECT_FALSE(Await(DBOps::CallSaveUserDataFunction("{}", saved), saved));
    // A text the JSON writer refuses throws inside the routine, before anything is sent.
    auto checked = Holder<bool>();
    // The byte 0xFF never occurs in valid UTF-8. The holder is set even though the routine is left
    // by an exception.
    EXPECT_FALSE(Await(DBOps::CallCheckUserPasswordFunction("\xff", "b", checked), checked));
    // One check for all the attempts above: the server has not received a single request.
    EXPECT_TRUE(capture.requests.empty());
}

}  // namespace
