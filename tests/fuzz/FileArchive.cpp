/*
 * Cuts one byte string into named files without copying their contents. SplitArchive hops from
 * marker to marker with NextMarker, reads the path from the marker's line, and drops the body
 * along with any path SafePath refuses. The returned bodies are views, so the archive's memory
 * must outlive them.
 */
#include "tests/fuzz/FileArchive.h"

#include <algorithm>
#include <map>

namespace fuzz {

namespace {

constexpr std::string_view kMarker = "--- ";

bool SafePath(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
    int parts = 1;
    std::size_t partStart = 0;
    // Runs one past the end so the last part is checked too.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string_view part = path.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            if (i < path.size()) ++parts;
            continue;
        }
        const char c = path[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.' || c == '-';
        if (!plain) return false;
    }
    return parts <= 8;
}

// Where the next marker line starts at or after from, or npos.
std::size_t NextMarker(std::string_view archive, std::size_t from) {
    if (from == 0 && archive.substr(0, kMarker.size()) == kMarker) return 0;
    // Searches from one byte early, as the newline ending a header may also open the next marker:
    // in "--- a\n--- b" the body starts at 6, the newline is at 5.
    for (std::size_t at = archive.find("\n---", from == 0 ? 0 : from - 1); at != std::string_view::npos;
         at = archive.find("\n---", at + 1)) {
        if (archive.substr(at + 1, kMarker.size()) == kMarker) return at + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<ArchivedFile> SplitArchive(std::string_view archive) {
    std::vector<ArchivedFile> files;
    std::map<std::string_view, std::size_t> byPath;
    for (std::size_t marker = NextMarker(archive, 0); marker != std::string_view::npos;) {
        const std::size_t nameStart = marker + kMarker.size();
        const std::size_t lineEnd = std::min(archive.find('\n', nameStart), archive.size());
        const std::string_view path = archive.substr(nameStart, lineEnd - nameStart);
        const std::size_t bodyStart = std::min(lineEnd + 1, archive.size());
        const std::size_t next = NextMarker(archive, bodyStart);
        // The newline before the next marker belongs to the marker.
        const std::size_t bodyEnd = next == std::string_view::npos ? archive.size() : next - 1;
        // With adjacent markers bodyEnd is one less than bodyStart (5 and 6 above), and the
        // unsigned difference would wrap.
        const std::string_view body =
            archive.substr(bodyStart, bodyEnd > bodyStart ? bodyEnd - bodyStart : 0);
        if (SafePath(path)) {
            // Keys view the archive, not the strings in files, so they stay valid when the vector
            // grows.
            const auto [at, added] = byPath.emplace(path, files.size());
            if (added)
                files.push_back({std::string(path), body});
            else
                files[at->second].bytes = body;
        }
        marker = next;
    }
    return files;
}

}  // namespace fuzz
