#include "ConnectionLimits.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include <httplib.h>

namespace backend {

namespace {

// Open connections per client address, shared by the accept hook below and the workers.
class AddressSlots {
public:
    void SetCap(size_t cap) {
        std::lock_guard lock(_mutex);
        _cap = cap;
    }
    bool Take(const std::string& address) {
        std::lock_guard lock(_mutex);
        auto& n = _open[address];
        if (_cap != 0 && n >= _cap) return false;
        ++n;
        return true;
    }
    void Give(const std::string& address) {
        std::lock_guard lock(_mutex);
        auto it = _open.find(address);
        if (it == _open.end()) return;
        if (--it->second == 0) _open.erase(it);
    }

private:
    std::mutex _mutex;
    std::map<std::string, size_t> _open;
    size_t _cap = 0;  // none until the limits are applied
};

AddressSlots& Slots() {
    static AddressSlots slots;
    return slots;
}

// The address of the connection that accept() admitted last on this thread. The server's
// accept loop hands every connection to the task queue on the same thread right after
// accepting it, so the queue finds the address here.
thread_local std::string tAdmitted;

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
        _pool.enqueue([fn = std::move(fn), address = std::exchange(tAdmitted, {})] {
            fn();
            if (!address.empty()) Slots().Give(address);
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

}  // namespace

void ApplyConnectionLimits(httplib::Server& server, const Limits& limits) {
    Slots().SetCap(limits.connectionsPerAddress);
    server.set_payload_max_length(limits.maxBodyBytes);
    server.set_pre_routing_handler(RefuseUnsizedBodies);
    server.set_keep_alive_timeout(limits.idleSeconds);
    server.set_read_timeout(limits.readSeconds, 0);
    server.set_tcp_nodelay(true);
    size_t workers = limits.workers;
    server.new_task_queue = [workers] { return new SlotReturningPool(workers); };
}

}  // namespace backend

// cpp-httplib (0.11) has no hook between accepting a connection and giving it to a worker,
// and a connection that sends nothing holds its worker until the idle time-out. So the
// server's own accept() is this one: it admits a connection while its address holds fewer
// than the cap and closes the others at once, before they can take a worker.
extern "C" int accept(int fd, sockaddr* addr, socklen_t* len) {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t peerLen = sizeof peer;
        int s = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen, 0);
        if (s < 0) return s;
        std::string address = backend::AddressText(peer);
        if (!backend::Slots().Take(address)) {
            ::close(s);
            continue;
        }
        backend::tAdmitted = address;
        if (addr && len) {
            std::memcpy(addr, &peer, std::min<size_t>(*len, peerLen));
            *len = peerLen;
        }
        return s;
    }
}
