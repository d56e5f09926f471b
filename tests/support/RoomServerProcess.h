#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

// The room server as a child process on a free 127.0.0.1 port, stopped with SIGTERM when the
// object goes away.
class RoomServerProcess {
public:
    explicit RoomServerProcess(std::vector<std::string> extraArgs = {});
    ~RoomServerProcess();
    RoomServerProcess(const RoomServerProcess&) = delete;
    RoomServerProcess& operator=(const RoomServerProcess&) = delete;

    int port() const { return _port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(_port); }
    // Sends SIGTERM and waits; the exit status as waitpid reports it.
    int Stop();
    // Ends it at once, with no goodbye to anybody: a crashed or unplugged server.
    void Kill();
    bool running() const;
    // Resident memory now and at its peak, in KiB, as the kernel reports them (0 once stopped).
    long residentKb() const { return StatusKb("VmRSS:"); }
    long peakResidentKb() const { return StatusKb("VmHWM:"); }

    static std::filesystem::path Binary();

private:
    long StatusKb(const char* field) const;
    pid_t _pid = -1;
    int _port = 0;
    int _status = 0;
};

}  // namespace test
