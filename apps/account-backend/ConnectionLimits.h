#pragma once
#include <cstddef>

namespace httplib {
class Server;
}

namespace backend {

struct Limits {
    size_t maxBodyBytes = 1 << 20;
    // A game on a loaded machine may take a few of its frames between connecting and sending, so
    // these leave it that long; a connection that holds a worker longer is not one of ours.
    int idleSeconds = 3;              // a kept-alive or fresh connection that sends nothing
    int readSeconds = 5;              // a handshake or a request that stalls half-way
    size_t workers = 96;
    // Every local player shares 127.0.0.1, and a game opens several connections at once (its
    // start-up checks, a sign-up, the lobby's checks), so one address may hold a burst of them.
    size_t connectionsPerAddress = 48;
    // Past the cap a few more are answered "503" so that the client can say so and try again;
    // beyond those a flood is closed unanswered, before it can take a worker.
    size_t refusalsPerAddress = 16;
    int listenBacklog = 128;
};

// What keeps one client from tying up the server: every request body is bounded (a body of
// unknown length is refused before any of it is read), idle connections are dropped soon,
// one address holds a bounded number of connections, and replies leave at once (no Nagle
// delay on kept-alive connections).
void ApplyConnectionLimits(httplib::Server& server, const Limits& limits);

}  // namespace backend
