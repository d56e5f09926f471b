#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

extern char** environ;

namespace test {

void Spawn(const std::vector<std::string>& args, pid_t& pid, FILE*& out, bool quiet) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        pid = -1;
        throw std::runtime_error("cannot start " + args[0]);
    }
    out = ::fdopen(fds[0], "r");
}

std::string SpawnReadingFirstLine(const std::vector<std::string>& args, pid_t& pid, FILE*& out) {
    Spawn(args, pid, out);
    char buf[512] = {0};
    // Blocks until the server has bound its port (or exited, which closes the pipe).
    if (!std::fgets(buf, sizeof buf, out)) return {};
    return buf;
}

}  // namespace test
