#include "support/ChildProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace test {

std::string SpawnReadingFirstLine(const std::vector<std::string>& args, pid_t& pid, FILE*& out) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid == 0) {
        // A test that crashes runs no destructor: its servers must not outlive it, or they keep
        // its output open and ctest waits for them until its time-out.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        pid = -1;
        throw std::runtime_error("cannot start " + args[0]);
    }
    out = ::fdopen(fds[0], "r");
    char buf[512] = {0};
    // Blocks until the server has bound its port (or exited, which closes the pipe).
    if (!std::fgets(buf, sizeof buf, out)) return {};
    return buf;
}

}  // namespace test
