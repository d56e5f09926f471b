#include "ConnectionLimits.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#include <httplib.h>

namespace backend {

namespace {

// What a new connection of an address is given.
enum class Admission { Serve, Refuse, Drop };

// Open connections per client address, shared by the accept hook below and the workers.
class AddressSlots {
public:
    void SetCaps(size_t serve, size_t refuse) {
        std::lock_guard lock(_mutex);
        _serveCap = serve;
        _refuseCap = refuse;
    }
    Admission Take(const std::string& address) {
        std::lock_guard lock(_mutex);
        Open& open = _open[address];
        if (_serveCap == 0 || open.served < _serveCap) {
            ++open.served;
            return Admission::Serve;
        }
        if (open.refused < _refuseCap) {
            ++open.refused;
            return Admission::Refuse;
        }
        return Admission::Drop;
    }
    void Give(const std::string& address, Admission admission) {
        std::lock_guard lock(_mutex);
        auto it = _open.find(address);
        if (it == _open.end()) return;
        size_t& n = admission == Admission::Serve ? it->second.served : it->second.refused;
        if (n > 0) --n;
        if (it->second.served == 0 && it->second.refused == 0) _open.erase(it);
    }

private:
    struct Open {
        size_t served = 0;
        size_t refused = 0;
    };
    std::mutex _mutex;
    std::map<std::string, Open> _open;
    size_t _serveCap = 0;  // none until the limits are applied
    size_t _refuseCap = 0;
};

AddressSlots& Slots() {
    static AddressSlots slots;
    return slots;
}

// The address of the connection that accept() admitted last on this thread, and how. The
// server's accept loop hands every connection to the task queue on the same thread right after
// accepting it, so the queue finds them here.
thread_local std::string tAdmitted;
thread_local Admission tAdmission = Admission::Serve;
// Set on a worker while it serves a connection admitted only to be told to come back later.
thread_local bool tRefusing = false;
int gListenBacklog = 5;

std::string AddressText(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    return text;
}

// The server's worker pool; a connection's slot is given back when its worker is done with it.
class SlotReturningPool : public httplib::TaskQueue {
public:
    explicit SlotReturningPool(size_t workers) : _pool(workers) {}
    void enqueue(std::function<void()> fn) override {
        _pool.enqueue([fn = std::move(fn), address = std::exchange(tAdmitted, {}),
                       admission = std::exchange(tAdmission, Admission::Serve)] {
            tRefusing = admission == Admission::Refuse;
            fn();
            tRefusing = false;
            if (!address.empty()) Slots().Give(address, admission);
        });
    }
    void shutdown() override { _pool.shutdown(); }

private:
    httplib::ThreadPool _pool;
};

// Bodies of unknown length (chunked) are refused before any of their bytes are read: the
// library's size cap applies only to a declared Content-Length, and no client of ours needs
// anything else.
httplib::Server::HandlerResponse RefuseUnsizedBodies(const httplib::Request& req, httplib::Response& res) {
    if (!req.has_header("Transfer-Encoding")) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 411;
    res.set_header("Connection", "close");
    res.set_content("Length required", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
}

// A connection past its address's cap gets an answer the player can read, not a reset that
// the client could only report as a broken handshake.
httplib::Server::HandlerResponse RefuseOverCap(const httplib::Request& req, httplib::Response& res) {
    if (!tRefusing) return RefuseUnsizedBodies(req, res);
    res.status = 503;
    res.set_header("Connection", "close");
    res.set_header("Retry-After", "1");
    res.set_content("Server busy, try again", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

void ApplyConnectionLimits(httplib::Server& server, const Limits& limits) {
    Slots().SetCaps(limits.connectionsPerAddress, limits.refusalsPerAddress);
    gListenBacklog = limits.listenBacklog;
    server.set_payload_max_length(limits.maxBodyBytes);
    server.set_pre_routing_handler(RefuseOverCap);
    server.set_keep_alive_timeout(limits.idleSeconds);
    server.set_read_timeout(limits.readSeconds, 0);
    server.set_tcp_nodelay(true);
    // A worker for every connection one address may hold, with as many again for the others.
    size_t workers = std::max(limits.workers, 2 * (limits.connectionsPerAddress + limits.refusalsPerAddress));
    server.new_task_queue = [workers] { return new SlotReturningPool(workers); };
}

}  // namespace backend

// The library listens with a backlog of 5, which a burst of local players overflows; its
// listen() is this one, so the backlog is ours to set.
extern "C" int listen(int fd, int backlog) {
    return static_cast<int>(::syscall(SYS_listen, fd, std::max(backlog, backend::gListenBacklog)));
}

// cpp-httplib (0.11) has no hook between accepting a connection and giving it to a worker,
// and a connection that sends nothing holds its worker until the idle time-out. So the
// server's own accept() is this one: it admits a connection while its address holds fewer
// than the cap, admits a few more to be answered "busy", and closes the rest at once, before
// they can take a worker.
extern "C" int accept(int fd, sockaddr* addr, socklen_t* len) {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t peerLen = sizeof peer;
        int s = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen, 0);
        if (s < 0) return s;
        std::string address = backend::AddressText(peer);
        const backend::Admission admission = backend::Slots().Take(address);
        if (admission == backend::Admission::Drop) {
            ::close(s);
            continue;
        }
        backend::tAdmitted = address;
        backend::tAdmission = admission;
        if (addr && len) {
            std::memcpy(addr, &peer, std::min<size_t>(*len, peerLen));
            *len = peerLen;
        }
        return s;
    }
}
