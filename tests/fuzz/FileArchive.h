#pragma once
// A whole folder of files in one byte string, so a fuzzer can mutate files that refer to each
// other. Each file starts with a line "--- relative/path" at the start of the input or after a
// newline; its bytes run up to the newline before the next such line. Text before the first
// marker is a comment. A later file of the same path replaces the earlier one.
//
//   --- scenes/Level.json
//   {"roots": [{"instance": "A"}]}
//   --- assets/A.json
//   {"template": {"name": "A"}}

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct ArchivedFile {
    std::string path;
    std::string_view bytes;
};

// The files in order of first appearance. A path that is empty, absolute, holds "." or ".."
// parts, a character outside [A-Za-z0-9_.-/], more than eight parts or over 200 characters is
// skipped with its bytes, so every file lands inside the folder it is written to.
std::vector<ArchivedFile> SplitArchive(std::string_view archive);

}  // namespace fuzz
