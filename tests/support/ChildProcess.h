#pragma once
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

// Starts a server program for a test with its standard output on a pipe and reads its first
// line (the "listening on" line once it has bound its port; empty if it exited first). The
// caller owns the pid and the pipe; out may be left open for a child that keeps writing.
// Starts a program with its standard output on a pipe, and its standard error dropped when
// quiet is set. The caller owns the pid and the pipe; throws when the program cannot start.
void Spawn(const std::vector<std::string>& args, pid_t& pid, FILE*& out, bool quiet = false);

std::string SpawnReadingFirstLine(const std::vector<std::string>& args, pid_t& pid, FILE*& out);

}  // namespace test
