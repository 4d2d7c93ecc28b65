#pragma once
// Writes 8-bit RGBA pictures as PNG files (screenshots). Rows are given top row first.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The PNG bytes of a width x height RGBA picture; empty when the sizes do not match the pixels.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height);
// False with error set when the picture cannot be encoded or the file cannot be written.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height,
              std::string* error = nullptr);
// Turns rows read bottom row first (as OpenGL reads them) into top row first, in place.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
