#pragma once
// Reading files that come from outside the program (saves, content, input scripts) without
// letting a damaged or hostile one crash or hang the game: only regular files, a size cap that
// names the file, a nesting cap on JSON and every parser error turned into a message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/content/FastJson.h"

namespace engine {

// Deep enough for any scene tree we author, shallow enough that every recursive walk over a
// parsed value stays far from the stack's end.
constexpr int kMaxJsonDepth = 200;
constexpr std::size_t kMaxContentFileBytes = 64u << 20;

// The whole file at path, or nullopt with an error naming it: missing, not a regular file
// (folders, FIFOs, devices; links are followed to what they name), larger than maxBytes, or
// unreadable.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error);

// False with an error when arrays and objects nest deeper than maxDepth. Linear, no allocation.
bool CheckJsonNesting(std::string_view text, int maxDepth, std::string* error);

// What a parser failure means for a person fixing the file: line and column for syntax errors.
std::string DescribeJsonFailure(std::string_view text, const nlohmann::json::exception& e);

// Parses JSON text into J (ordered or not), never throwing: nesting, syntax and numbers that do
// not fit (1e400) are reported in error.
template <class J>
std::optional<J> ParseJsonSafely(std::string_view text, std::string* error, int maxDepth = kMaxJsonDepth) {
    // Well-formed ordered text takes the quick reader; the rest is checked and described below.
    if constexpr (std::is_same_v<J, nlohmann::ordered_json>)
        if (auto quick = TryParseJsonFast(text, maxDepth)) return quick;
    if (!CheckJsonNesting(text, maxDepth, error)) return std::nullopt;
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = DescribeJsonFailure(text, e);
        return std::nullopt;
    }
}

}  // namespace engine
