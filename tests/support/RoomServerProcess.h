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

    static std::filesystem::path Binary();

private:
    pid_t _pid = -1;
    int _port = 0;
    int _status = 0;
};

}  // namespace test
