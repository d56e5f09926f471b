/*
 * Runs the room server as a child process and keeps its pid, port and last wait status. The
 * constructor finds the executable, lets the system choose a port and learns it from the first
 * line of output. Stop and Kill reap the child and set the pid to -1, after which repeated calls
 * send no signal.
 */
#include "support/RoomServerProcess.h"

#include "support/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

std::filesystem::path RoomServerProcess::Binary() {
    if (const char* env = std::getenv("ROOMSERVER"); env && *env) return env;
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    // tests/<area>/x_tests -> build root
    auto dir = exe.parent_path();
    // Climbs towards the root: for a program in build/tests/game the third folder tried is build,
    // giving build/apps/roomserver/roomserver.
    while (!dir.empty() && dir != dir.root_path()) {
        auto candidate = dir / "apps" / "roomserver" / "roomserver";
        if (std::filesystem::exists(candidate)) return candidate;
        dir = dir.parent_path();
    }
    throw std::runtime_error("roomserver binary not found");
}

RoomServerProcess::RoomServerProcess(std::vector<std::string> extraArgs) {
    std::vector<std::string> args = {Binary().string(), "--listen", "127.0.0.1:0", "--quiet"};
    for (auto& a : extraArgs) args.push_back(std::move(a));
    FILE* out = nullptr;
    std::string line = SpawnReadingFirstLine(args, _pid, out);
    std::fclose(out);
    auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        // A constructor that throws runs no destructor, so the child must be reaped here.
        Stop();
        throw std::runtime_error("roomserver did not start: " + line);
    }
    _port = std::stoi(line.substr(colon + 1));
}

int RoomServerProcess::Stop() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, &_status, 0);
        _pid = -1;
    }
    return _status;
}

void RoomServerProcess::Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, &_status, 0);
    _pid = -1;
}

bool RoomServerProcess::running() const {
    if (_pid <= 0) return false;
    int status = 0;
    return ::waitpid(_pid, &status, WNOHANG) == 0;
}

long RoomServerProcess::StatusKb(const char* field) const {
    if (_pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    // The field must begin the line; stol then skips the blanks and stops at the unit, so "VmRSS:
    // 5120 kB" gives 5120.
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

RoomServerProcess::~RoomServerProcess() { Stop(); }

}  // namespace test
