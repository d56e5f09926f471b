#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "apps/account_backend/BackendProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// A non-blocking connection to the stand-in from a chosen loopback address (the whole of
// 127.0.0.0/8 reaches this machine, so one test can play several clients).
int ConnectFrom(const char* source, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return fd;
}

int MsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Sends all of `data` before the deadline; false when the socket fails or stays full.
bool SendAll(int fd, const std::string& data, Clock::time_point deadline) {
    size_t sent = 0;
    while (sent < data.size()) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, MsLeft(deadline)) <= 0) return false;
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN) return false;
        if (n > 0) sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads until a whole reply (headers and a Content-Length body) is in, the peer closes, or the
// deadline passes; returns what arrived.
std::string ReadReply(int fd, Clock::time_point deadline) {
    std::string in;
    for (;;) {
        auto end = in.find("\r\n\r\n");
        if (end != std::string::npos) {
            auto cl = in.find("Content-Length: ");
            size_t length = cl != std::string::npos && cl < end ? std::stoul(in.substr(cl + 16)) : 0;
            if (in.size() >= end + 4 + length) return in;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, MsLeft(deadline)) <= 0) return in;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN)) return in;
        if (n > 0) in.append(buf, static_cast<size_t>(n));
    }
}

// True once the server has closed the connection (end of stream or reset).
bool ClosedByServer(int fd) {
    char c;
    ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

const std::string kQuery = "GET /checkUserExists?username=x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string kAnswer = R"({"exists":false})";

class BackendConnections : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::BackendProcess::Options options;
        options.plainHttp = true;  // the wire itself is under test
        server = new test::BackendProcess(options);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static test::BackendProcess* server;
};
test::BackendProcess* BackendConnections::server = nullptr;

TEST_F(BackendConnections, ABodyOfUnknownLengthIsRefusedBeforeItIsRead) {
    int fd = ConnectFrom("127.0.0.1", server->port());
    auto deadline = Clock::now() + std::chrono::seconds(5);
    std::string chunk(64 * 1024, ' ');
    std::string start = "POST /GetBanStatus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n";
    start += "10000\r\n" + chunk + "\r\n";
    ASSERT_TRUE(SendAll(fd, start, deadline));
    // The rest of the body never comes; a server that waits for it has taken the first chunk.
    std::string reply = ReadReply(fd, deadline);
    EXPECT_EQ(reply.rfind("HTTP/1.1 411", 0), 0u) << reply.substr(0, 80);
    ::close(fd);
}

TEST_F(BackendConnections, IdleConnectionsOfOneAddressDoNotHoldUpAnother) {
    // One after the other, so that none waits in the listen queue: every one reaches the server.
    std::vector<int> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(ConnectFrom("127.0.0.2", server->port()));
        pollfd p{idle.back(), POLLOUT, 0};
        ASSERT_EQ(::poll(&p, 1, 2000), 1);
    }
    auto deadline = Clock::now() + std::chrono::seconds(5);
    int fd = ConnectFrom("127.0.0.1", server->port());
    ASSERT_TRUE(SendAll(fd, kQuery, deadline));
    std::string reply = ReadReply(fd, deadline);
    EXPECT_NE(reply.find(kAnswer), std::string::npos) << reply;
    ::close(fd);
    // Past the per-address cap they are closed at once, the rest at the short idle time-out.
    auto closeDeadline = Clock::now() + std::chrono::seconds(8);
    size_t closed = 0;
    while (closed < idle.size() && MsLeft(closeDeadline) > 0) {
        std::vector<pollfd> open;
        for (int s : idle)
            if (s >= 0) open.push_back({s, POLLIN, 0});
        ::poll(open.data(), open.size(), std::min(MsLeft(closeDeadline), 200));
        for (int& s : idle)
            if (s >= 0 && ClosedByServer(s)) {
                ::close(s);
                s = -1;
                ++closed;
            }
    }
    EXPECT_EQ(closed, idle.size());
    for (int s : idle)
        if (s >= 0) ::close(s);
}

// Every local player is 127.0.0.1, and three games starting at once open many connections.
TEST_F(BackendConnections, ABurstOfOneAddressIsServedWhole) {
    std::vector<int> burst;
    for (int i = 0; i < 40; ++i) burst.push_back(ConnectFrom("127.0.0.3", server->port()));
    auto deadline = Clock::now() + std::chrono::seconds(20);
    for (int fd : burst) EXPECT_TRUE(SendAll(fd, kQuery, deadline));
    int answered = 0;
    for (int fd : burst) {
        if (ReadReply(fd, deadline).find(kAnswer) != std::string::npos) ++answered;
        ::close(fd);
    }
    EXPECT_EQ(answered, 40);
}

// Past its cap an address is told to come back (a reply the game shows), and past that a flood
// is closed unanswered; a slot given back serves the next connection.
TEST(BackendConnectionCap, PastTheCapComesA503ThenNothing) {
    test::BackendProcess::Options options;
    options.plainHttp = true;
    // Idle connections are kept long here, so that the held ones surely hold their slots.
    options.extra = {"--connections-per-address", "3", "--refusals-per-address", "2", "--idle-seconds", "60"};
    test::BackendProcess server(options);
    auto deadline = Clock::now() + std::chrono::seconds(20);
    auto connected = [&](int fd) {
        pollfd p{fd, POLLOUT, 0};
        return ::poll(&p, 1, MsLeft(deadline)) == 1;
    };
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(ConnectFrom("127.0.0.4", server.port()));
        ASSERT_TRUE(connected(held.back()));
    }
    // The held connections are served, and stay open for more.
    for (int fd : held) {
        ASSERT_TRUE(SendAll(fd, kQuery, deadline));
        EXPECT_NE(ReadReply(fd, deadline).find(kAnswer), std::string::npos);
    }
    // Three more: the server admits connections in the order they came, so the first two hold
    // the refusal slots, silent, while the third is admitted. It is closed unanswered; only then
    // do the two ask, and hear "busy" (an answer given frees its slot at once, so they must not
    // ask before the third is through).
    std::vector<int> refused;
    for (int i = 0; i < 3; ++i) {
        refused.push_back(ConnectFrom("127.0.0.4", server.port()));
        ASSERT_TRUE(connected(refused.back()));
    }
    SendAll(refused[2], kQuery, deadline);
    EXPECT_EQ(ReadReply(refused[2], deadline), "");
    ::close(refused[2]);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SendAll(refused[i], kQuery, deadline));
        std::string reply = ReadReply(refused[i], deadline);
        EXPECT_EQ(reply.rfind("HTTP/1.1 503", 0), 0u) << reply.substr(0, 80);
        ::close(refused[i]);
    }
    // Another address is not held up by any of it.
    int other = ConnectFrom("127.0.0.5", server.port());
    ASSERT_TRUE(SendAll(other, kQuery, deadline));
    EXPECT_NE(ReadReply(other, deadline).find(kAnswer), std::string::npos);
    ::close(other);

    ::close(held.front());
    held.erase(held.begin());
    std::string reply;
    // The slot comes back once the server has seen the close; until then a new one may be refused.
    while (reply.find(kAnswer) == std::string::npos && MsLeft(deadline) > 0) {
        int fd = ConnectFrom("127.0.0.4", server.port());
        SendAll(fd, kQuery, deadline);
        reply = ReadReply(fd, deadline);
        ::close(fd);
    }
    EXPECT_NE(reply.find(kAnswer), std::string::npos);
    for (int fd : held) ::close(fd);
}

// With Nagle's algorithm on, the second segment of every reply on a kept-alive connection
// waits for the client's delayed acknowledgement (some 40 ms). Each round here is bounded well
// below that delay; most must make it.
TEST_F(BackendConnections, RepliesOnAKeptAliveConnectionLeaveAtOnce) {
    int quick = 0, rounds = 0;
    // The server ends a connection after five requests; four rounds on each of three.
    for (int connection = 0; connection < 3; ++connection) {
        int fd = ConnectFrom("127.0.0.1", server->port());
        for (int i = 0; i < 4; ++i, ++rounds) {
            ASSERT_TRUE(SendAll(fd, kQuery, Clock::now() + std::chrono::seconds(5)));
            std::string reply = ReadReply(fd, Clock::now() + std::chrono::milliseconds(25));
            if (reply.find(kAnswer) != std::string::npos) {
                ++quick;
                continue;
            }
            // Late: finish this reply before the next round.
            reply += ReadReply(fd, Clock::now() + std::chrono::seconds(5));
            ASSERT_NE(reply.find(kAnswer), std::string::npos) << reply;
        }
        ::close(fd);
    }
    EXPECT_GE(quick, rounds - 3);
}

}  // namespace
