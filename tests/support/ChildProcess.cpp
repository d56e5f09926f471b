#include "support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace test {

void Spawn(const std::vector<std::string>& args, pid_t& pid, FILE*& out, bool quiet) {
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
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDERR_FILENO);
        }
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
}

std::string SpawnReadingFirstLine(const std::vector<std::string>& args, pid_t& pid, FILE*& out) {
    Spawn(args, pid, out);
    char buf[512] = {0};
    // Blocks until the server has bound its port (or exited, which closes the pipe).
    if (!std::fgets(buf, sizeof buf, out)) return {};
    return buf;
}

}  // namespace test
