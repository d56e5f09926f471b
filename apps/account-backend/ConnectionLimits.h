#pragma once
#include <cstddef>

namespace httplib {
class Server;
}

namespace backend {

struct Limits {
    size_t maxBodyBytes = 1 << 20;
    int idleSeconds = 1;              // a kept-alive or fresh connection that sends nothing
    int readSeconds = 2;              // a request that stalls half-way
    size_t workers = 32;
    size_t connectionsPerAddress = 8;
};

// What keeps one client from tying up the server: every request body is bounded (a body of
// unknown length is refused before any of it is read), idle connections are dropped soon,
// one address holds at most a few connections, and replies leave at once (no Nagle delay on
// kept-alive connections).
void ApplyConnectionLimits(httplib::Server& server, const Limits& limits);

}  // namespace backend
