#pragma once
// A quick reader for well-formed JSON into the ordered DOM. Content files are large and read on
// every start; the general parser spends most of its time in its lexer and in growing containers
// one member at a time. This reader only takes text it is sure the general parser accepts with
// the same result; anything else (errors, "\u" escapes, duplicate keys, numbers out of range, a
// byte-order mark) is left to the general parser, which then reports it in its own words.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The parsed value, or nullopt when the text needs the general parser. Containers nested
// deeper than maxDepth are left to it too.
std::optional<nlohmann::ordered_json> TryParseJsonFast(std::string_view text, int maxDepth);

}  // namespace engine
