#pragma once
// A compact binary form of parsed content JSON, for the content cache: every value carries its
// kind and every string and container its length up front, so reading it back allocates each
// container once at its final size and never looks at a character twice. It keeps what the text
// parse gives exactly: member order, integer versus unsigned versus float, every string byte.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

std::string EncodeCompactJson(const nlohmann::ordered_json& value);

// The value, or nullopt when the bytes are not a whole, well-formed encoding (a cut or damaged
// file) or nest deeper than maxDepth.
std::optional<nlohmann::ordered_json> DecodeCompactJson(std::string_view bytes, int maxDepth);

}  // namespace engine
