/*
 * Decodes an image in two passes over the same bytes: the header is read for the size, and only an
 * accepted size goes on to the full decode.
 */
#include "engine/mesh/GltfImage.h"

#include <stb_image.h>

#include <climits>

#include "engine/mesh/GltfFile.h"

namespace engine {

bool DecodeImage(std::string_view bytes, MeshTexture& out, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // stb takes the length as an int, so a larger one must not reach the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return fail("an empty or oversized image");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels))
        return fail(std::string("an image that cannot be read (") + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0 || w > GltfLimits::kMaxImageSide || h > GltfLimits::kMaxImageSide)
        return fail("an image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, at most " +
                    std::to_string(GltfLimits::kMaxImageSide) + " on a side");
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) return fail(std::string("an image that cannot be decoded: ") + stbi_failure_reason());
    out.width = w;
    out.height = h;
    // Four bytes a pixel whatever the file held, since the load asks for 4 channels: 2 x 3 pixels
    // give 24 bytes. The refusals above leave out untouched.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
