#pragma once

#include <string>

namespace engine {

// One problem found in a content file, named precisely enough to fix it without a debugger.
struct ContentError {
    std::string file;        // relative to the content root
    std::string objectPath;  // "Level/Stage1/Door", empty for file-level problems
    std::string field;       // "Door.speed", empty when not about one field
    std::string message;

    std::string ToString() const {
        std::string s = file;
        if (!objectPath.empty()) s += ": " + objectPath;
        if (!field.empty()) s += " [" + field + "]";
        return s + ": " + message;
    }
};

}  // namespace engine
