#pragma once
// Runs the built zuvo executable as a user would and collects what it printed.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace test {

struct ZuvoResult {
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

inline ZuvoResult RunZuvo(const std::string& args) {
    const std::string command = std::string(ZUVO_BINARY) + " " + args + " 2>&1";
    ZuvoResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Starts the executable in the background, its output discarded; the pid is zuvo's own, so a
// signal sent to it reaches the game and nothing else. -1 when it cannot be started.
inline pid_t SpawnZuvo(const std::string& args) {
    const std::string command = "exec " + std::string(ZUVO_BINARY) + " " + args + " >/dev/null 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), ::environ) != 0) return -1;
    return pid;
}

}  // namespace test
