#include "support/RoomServerProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

std::filesystem::path RoomServerProcess::Binary() {
    if (const char* env = std::getenv("ROOMSERVER"); env && *env) return env;
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    // tests/<area>/x_tests -> build root
    auto dir = exe.parent_path();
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
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        _pid = -1;
        throw std::runtime_error("cannot start " + args[0]);
    }
    FILE* out = ::fdopen(fds[0], "r");
    char buf[256] = {0};
    // Blocks until the server has bound its port (or exited, which closes the pipe).
    std::string line = std::fgets(buf, sizeof buf, out) ? buf : "";
    std::fclose(out);
    auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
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

RoomServerProcess::~RoomServerProcess() { Stop(); }

}  // namespace test
