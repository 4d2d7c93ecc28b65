#include "engine/services/DebugLog.h"

#include <cstdio>

#include "engine/content/Utf8.h"

namespace engine {

void DebugLog::Log(std::string line) {
    // Lines quote files and paths, which may hold anything: keep them readable and valid text.
    if (line.size() > kMaxLineBytes) line = ShortenUtf8(line, kMaxLineBytes);
    line = ValidUtf8(line);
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
