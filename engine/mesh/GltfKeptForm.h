#pragma once
// A read glTF file in a flat binary form, so a later start skips parsing and converting it.
// The form is only ever decoded from bytes this code wrote (the content cache checks their
// hash), yet decoding still checks every length against what is left: a form it cannot read
// back whole gives null, and the caller reads the file itself.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/mesh/GltfFile.h"

namespace engine {

// Nullopt for what the form cannot hold (clips with events, which glTF files do not carry).
std::optional<std::string> EncodeGltfForm(const GltfFile& file);
std::shared_ptr<GltfFile> DecodeGltfForm(std::string_view form);

}  // namespace engine
