#pragma once
// Runs the built zuvo executable as a user would and collects what it printed.

#include <sys/wait.h>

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

}  // namespace test
