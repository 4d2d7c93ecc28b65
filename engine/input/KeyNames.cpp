/*
 * Holds the one list of key names that scripts may use and looks names up in it. The list is built
 * on first use and then shared, so references to it stay valid until the program ends.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& KnownKeys() {
    // Initialised once, even if several threads make the first call together. It holds 80 names:
    // 26 letters, 10 digits, 12 function keys and 32 named keys.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
        for (int i = 1; i <= 12; ++i) k.push_back("F" + std::to_string(i));
        for (const char* name :
             {"Escape",       "Space",    "Enter",     "Tab",       "Backspace",  "Delete",
              "Insert",       "Home",     "End",       "PageUp",    "PageDown",   "Left",
              "Right",        "Up",       "Down",      "LeftShift", "RightShift", "LeftControl",
              "RightControl", "LeftAlt",  "RightAlt",  "Minus",     "Equals",     "Comma",
              "Period",       "Slash",    "Backslash", "Semicolon", "Quote",      "LeftBracket",
              "RightBracket", "BackQuote"})
            k.emplace_back(name);
        return k;
    }();
    return keys;
}

bool IsKnownKey(std::string_view name) {
    const auto& keys = KnownKeys();
    // The match is exact, including case: "J" and "Space" are known, "j" and "space" are not.
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace engine
