#pragma once
// Text that goes into JSON output (reports, recordings, logs) must be valid UTF-8, whatever
// bytes a file or a path brought in.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// At most maxBytes of text, cut before a character rather than inside it; "..." marks a cut
// (and counts within maxBytes).
std::string ShortenUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace engine
