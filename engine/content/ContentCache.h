#pragma once
// Parsed content files. A file is parsed once per process and shared while its bytes stay the
// same; across processes its parsed form is kept in a compact binary file named by a 128-bit
// hash of the text, so a start reads that instead of parsing the text again. Both are keyed by
// the bytes themselves, never by size or modification time: a file rewritten within one tick of
// the clock, or copied with its old time, is still seen as changed. The JSON text stays the
// source: text that does not parse is reported exactly as the parser words it, and never kept.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"

namespace engine {

// The parsed file, or null with an error naming the file, line and column.
std::shared_ptr<const Json> ParsedContentFile(const std::filesystem::path& file, std::string* error);

// Where the compact forms are kept. By default $ZUVO_CONTENT_CACHE (empty or "off" keeps none),
// else $XDG_CACHE_HOME/zuvo/content, else ~/.cache/zuvo/content. An empty path keeps none.
// Forms written more than a month ago are cleared when a process next adds one.
void SetContentCacheFolder(std::filesystem::path folder);
std::filesystem::path ContentCacheFolder();

// Other parsed forms kept the same way, named by a hash of their source's bytes and by kind
// (a short name that changes whenever the form does). Null when none is kept, or when the kept
// file is cut or damaged; keeping is best effort and written whole or not at all.
std::optional<std::string> KeptForm(std::string_view source, std::string_view kind);
void KeepForm(std::string_view source, std::string_view kind, std::string_view form);

}  // namespace engine
