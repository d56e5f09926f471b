// The room server. Prints "roomserver listening on HOST:PORT" once bound, then serves until
// SIGINT or SIGTERM, when it closes every peer with ClosedByServer and exits 0.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/net/rooms/EnetRoomServer.h"

namespace {

// The handler does no more than store to this flag, since little else is permitted inside a signal
// handler; volatile makes the loop in main read it afresh each round.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: roomserver --listen HOST:PORT [options]\n"
                 "  --listen HOST:PORT       address to bind (port 0: a free one)\n"
                 "  --peer-timeout-ms N      drop a silent peer after N ms (default 15000)\n"
                 "  --max-rate N             messages per second per client before it is closed (default 120)\n"
                 "  --max-history-view N     stored messages per view (default 16)\n"
                 "  --max-objects N          network-created objects per player (default 8)\n"
                 "  --max-per-address N      connections from one address (default 32)\n"
                 "  --max-rate-per-address N messages per second of all connections of one address (default 480)\n"
                 "  --greeting-timeout-ms N  close a connection that has not greeted by then (default 5000)\n"
                 "  --max-queued-bytes N     unacknowledged bytes for one peer before it is dropped (default 25165824)\n"
                 "  --quiet                  no warnings on standard error\n"
                 "  --help                   this text\n");
}

// Accepts 1 to 1000000000, which fits an int. Empty text parses as 0 and is refused, as is "12x",
// where end stops at the x. On failure out keeps its old value.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v <= 0 || v > 1000000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EnetRoomServer::Options options;
    std::string listen;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument by advancing i, and exits with status 2 itself on a bad
        // one. Code after a call can therefore rely on a positive number, which makes the casts to
        // size_t below lossless.
        auto next = [&](int& out) {
            if (i + 1 >= argc || !ParseInt(argv[++i], out)) {
                std::fprintf(stderr, "roomserver: %s needs a positive number\n", a.c_str());
                std::exit(2);
            }
        };
        // Holds the number for options of type size_t, as next can only fill an int.
        int n = 0;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--listen" && i + 1 < argc) {
            listen = argv[++i];
        } else if (a == "--peer-timeout-ms") {
            next(options.peerTimeoutMs);
        } else if (a == "--max-rate") {
            next(options.core.maxMessagesPerSecond);
        } else if (a == "--max-history-view") {
            next(n);
            options.core.maxHistoryPerView = static_cast<size_t>(n);
        } else if (a == "--max-objects") {
            next(options.core.maxObjectsPerPlayer);
        } else if (a == "--max-per-address") {
            next(n);
            options.maxPeersPerAddress = static_cast<size_t>(n);
        } else if (a == "--max-rate-per-address") {
            next(options.core.maxMessagesPerSecondPerAddress);
        } else if (a == "--greeting-timeout-ms") {
            next(options.core.greetingTimeoutMs);
        } else if (a == "--max-queued-bytes") {
            next(n);
            options.maxQueuedBytesPerPeer = static_cast<size_t>(n);
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            // A --listen with nothing after it also ends here, because its branch requires a
            // further argument.
            std::fprintf(stderr, "roomserver: unknown argument %s\n", a.c_str());
            Usage(stderr);
            return 2;
        }
    }
    if (listen.empty()) {
        Usage(stderr);
        return 2;
    }
    // The line is a string_view and need not end in a zero byte, so its length is passed along
    // with it.
    if (!quiet) options.core.log = [](std::string_view line) { std::fprintf(stderr, "roomserver: %.*s\n", int(line.size()), line.data()); };

    engine::EnetRoomServer server(options);
    if (!server.Listen(listen)) {
        std::fprintf(stderr, "roomserver: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    // The handlers are in place before the line below is printed, so a parent that waits for that
    // line can signal at once and still get an orderly shutdown.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    std::printf("roomserver listening on %s:%u\n", listen.substr(0, listen.rfind(':')).c_str(), unsigned(server.port()));
    // Output to a pipe is buffered in blocks, and a waiting parent would otherwise not see the
    // line while the server runs.
    std::fflush(stdout);
    while (!g_stop) server.Service(10);
    // The peers are closed here rather than in the handler, once the last Service call has
    // returned.
    server.Shutdown();
    return 0;
}
