#include "engine/services/DebugLog.h"

#include <cstddef>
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
    if (lines_.size() >= kMaxLines) {
        // Half at a time, so that dropping costs nothing per line on average.
        const size_t drop = kMaxLines / 2;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += static_cast<long>(drop);
    }
    lines_.push_back(std::move(line));
}

bool DebugLog::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
