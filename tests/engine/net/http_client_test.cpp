/*
 * Exercises HttpClient end to end, over verified HTTPS to a backend shared by the fixture's tests
 * and over bare loopback sockets that never answer or refuse. A request is started by Post or Get,
 * which hand back a shared handle; it moves on only while something polls the client, either the
 * Complete helper or the frame loop. Results fall in two groups: an HTTP answer, which carries its
 * status even when it is an error, and a transport failure, which has status 0 and an error text.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "apps/account_backend/BackendProcess.h"
#include "engine/net/HttpClient.h"
#include "support/Harness.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;

// Polls until the request is done, waiting on the sockets in between; bounded.
bool Complete(HttpClient& client, const std::shared_ptr<HttpRequest>& r, int rounds = 500) {
    // The handle is tested before each wait, so a request that is already done returns at once,
    // and one that never ends gives false instead of hanging the run.
    for (int i = 0; i < rounds && !r->isDone(); ++i) {
        client.WaitForActivity(20);
        client.Poll();
    }
    return r->isDone();
}

const engine::HttpHeaders kJson = {{"Content-Type", "application/json"}};

class HttpClientTest : public ::testing::Test {
protected:
    // Runs once before the fixture's first test, so its tests share one backend; tests built on it
    // must not count on state left by another.
    static void SetUpTestSuite() { backend = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }
    static test::BackendProcess* backend;
};
test::BackendProcess* HttpClientTest::backend = nullptr;

TEST_F(HttpClientTest, PostsOverVerifiedHttpsAndReportsStatusAndText) {
    HttpClient client;
    client.SetCaFile(backend->cert());
    auto ok = client.Post(backend->baseUrl() + "/GetBanStatus", kJson, R"({"_deviceID":"d"})");
    // Started before the first is completed, so both are in flight together; completing one polls
    // the other along with it.
    auto missing = client.Post(backend->baseUrl() + "/GetExistingUserFullData", kJson,
                               R"({"_username":"nobody","_password":"x"})");
    EXPECT_EQ(client.inFlight(), 2u);
    ASSERT_TRUE(Complete(client, ok));
    ASSERT_TRUE(Complete(client, missing));
    EXPECT_TRUE(ok->result().success);
    EXPECT_EQ(ok->result().status, 200);
    EXPECT_EQ(ok->result().text, R"({"isBanned":false})");
    // A 404 is still a finished exchange: status and body are kept, and only success and the error
    // text mark it as failed.
    EXPECT_FALSE(missing->result().success);
    EXPECT_EQ(missing->result().status, 404);
    EXPECT_EQ(missing->result().text, "User not found");
    EXPECT_EQ(missing->result().error, "HTTP error 404");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, RefusesACertificateItDoesNotTrust) {
    HttpClient client;  // the system store does not hold the test certificate
    auto r = client.Post(backend->baseUrl() + "/GetBanStatus", kJson, "{}");
    ASSERT_TRUE(Complete(client, r));
    EXPECT_FALSE(r->result().success);
    // The handshake failed before any HTTP response, so there is no status to report.
    EXPECT_EQ(r->result().status, 0);
    EXPECT_FALSE(r->result().error.empty());
}

TEST_F(HttpClientTest, GetCarriesAnEscapedQuery) {
    // The escape works on UTF-8 bytes: é is the two bytes C3 A9 and becomes %C3%A9.
    EXPECT_EQ(HttpClient::EscapeQuery("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    HttpClient client;
    client.SetCaFile(backend->cert());
    // Unescaped, the & and = in the value would start a second username parameter.
    auto r = client.Get(backend->baseUrl() + "/checkUserExists?username=" + HttpClient::EscapeQuery("x&username=y"));
    ASSERT_TRUE(Complete(client, r));
    EXPECT_EQ(r->result().text, R"({"exists":false})");
}

TEST_F(HttpClientTest, DroppingTheHandleCancelsTheTransfer) {
    HttpClient client;
    client.SetCaFile(backend->cert());
    auto r = client.Post(backend->baseUrl() + "/GetBanStatus", kJson, "{}");
    EXPECT_EQ(client.inFlight(), 1u);
    // This is the test's only handle; the count drops from 1 to 0 before any Poll runs.
    r.reset();
    EXPECT_EQ(client.inFlight(), 0u);
    client.Poll();
}

// A socket that is listening but never accepts: the TLS handshake never answers.
TEST(HttpClient, AHungServerEndsAsATransportErrorAfterTheTimeout) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes TCP connections into the backlog by itself, so the client connects and
    // then waits for a TLS reply.
    ASSERT_EQ(::listen(fd, 4), 0);
    // The port was bound as 0, so the system chose a free one; getsockname reads it back for the
    // URL.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    HttpClient client;
    client.SetTimeoutMs(200);
    auto r = client.Post("https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", {}, "{}");
    EXPECT_TRUE(Complete(client, r, 200));
    EXPECT_FALSE(r->result().success);
    EXPECT_EQ(r->result().status, 0);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(r->result().error.find("imed out"), std::string::npos) << r->result().error;
    ::close(fd);
}

TEST(HttpClient, ARefusedConnectionIsATransportError) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Bound but not listening: a connection is refused, and no other process can take the port
    // meanwhile (as one of the suite's servers could, were it closed here).
    HttpClient client;
    auto r = client.Post("https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", {}, "{}");
    ASSERT_TRUE(Complete(client, r));
    EXPECT_FALSE(r->result().success);
    EXPECT_EQ(r->result().status, 0);
    EXPECT_FALSE(r->result().error.empty());
    ::close(fd);
}

TEST_F(HttpClientTest, TheRuntimeClientIsPumpedByTheFrameLoop) {
    test::Harness h;
    // Makes the harness's runtime current, so that Current() gives the client that this runtime's
    // frames pump.
    engine::Runtime::Scope scope(h.rt());
    auto& client = HttpClient::Current();
    client.SetCaFile(backend->cert());
    auto r = client.Post(backend->baseUrl() + "/GetBanStatus", kJson, "{}");
    for (int i = 0; i < 500 && !r->isDone(); ++i) {
        client.WaitForActivity(20);
        h.Step();  // no explicit Poll: the network phase does it
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->result().success);
}

TEST(HttpClient, ReachabilityCanBeOverriddenPerRuntime) {
    test::Harness h;
    engine::Runtime::Scope scope(h.rt());
    // Both values are tried, so the outcome does not hang on the machine's real network.
    HttpClient::SetReachableOverride(false);
    EXPECT_FALSE(HttpClient::IsNetworkReachable());
    HttpClient::SetReachableOverride(true);
    EXPECT_TRUE(HttpClient::IsNetworkReachable());
}

}  // namespace
