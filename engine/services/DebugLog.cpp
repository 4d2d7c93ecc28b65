#include "engine/services/DebugLog.h"

#include <cstdio>

namespace engine {

void DebugLog::Log(std::string line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    lines_.push_back(std::move(line));
}

bool DebugLog::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
