#pragma once
// The key names input understands. Scripts are checked against this list so a typo is an
// error rather than a key that never goes down.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Letters "A".."Z", digits "0".."9", "F1".."F12", and named keys such as "Escape", "Space",
// "Enter", "Tab", "Backspace", "Left", "Right", "Up", "Down", "LeftShift".
bool IsKnownKey(std::string_view name);
const std::vector<std::string>& KnownKeys();

}  // namespace engine
