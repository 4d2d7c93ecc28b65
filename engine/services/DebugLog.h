#pragma once
// Lines the game and the engine log, kept in order for tests and the run report.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugLog {
public:
    static constexpr size_t kMaxLineBytes = 4096;
    // A long run keeps its latest lines only; DroppedLines() counts the ones let go.
    static constexpr size_t kMaxLines = 20000;

    // Longer lines are cut (marked "..."); bytes that are not UTF-8 become U+FFFD.
    void Log(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    // True when some line contains text.
    bool Contains(std::string_view text) const;
    long DroppedLines() const { return dropped_; }
    void Clear() {
        lines_.clear();
        dropped_ = 0;
    }

    // Also writes each line to stderr as it is logged (off by default).
    void SetEcho(bool echo) { echo_ = echo; }
    bool Echo() const { return echo_; }

private:
    std::vector<std::string> lines_;
    long dropped_ = 0;
    bool echo_ = false;
};

}  // namespace engine
