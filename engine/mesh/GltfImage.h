#pragma once
// Decodes a PNG or JPEG image held in a glTF file to 8-bit RGBA, refusing one larger than
// GltfLimits::kMaxImageSide on a side before any pixel memory is taken.

#include <string>
#include <string_view>

#include "engine/mesh/Mesh.h"

namespace engine {

bool DecodeImage(std::string_view bytes, MeshTexture& out, std::string* error);

}  // namespace engine
