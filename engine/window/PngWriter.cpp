/*
 * Builds a PNG in memory and writes it to disk in one go. EncodePng puts a filter byte before each
 * row, deflates the result and wraps it in chunks behind the PNG signature; WritePng stores those
 * bytes and turns a failure into an error text. FlipRows stands apart: it is for pixels that come
 * bottom row first and has to run before the encoding.
 */
#include "engine/window/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Highest byte first, as PNG wants it: 800 is 0x320 and becomes 00 00 03 20.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends length, type, data and checksum. data may be null only when size is 0, as for IEND.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    // The checksum covers the type and the data, not the length.
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    const size_t stride = static_cast<size_t>(width) * 4;
    // Each row starts with its filter type; 0 (none) keeps the encoder small and fast, and zlib
    // still squeezes the flat areas of a rendered frame well.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows lie stride + 1 bytes apart here but stride apart in the source: at width 2, row 1
        // starts at byte 9 and is copied from byte 8.
        std::uint8_t* row = raw.data() + static_cast<size_t>(y) * (stride + 1);
        row[0] = 0;
        std::memcpy(row + 1, rgba + static_cast<size_t>(y) * stride, stride);
    }
    // compressBound gives the worst case, so the buffer is large enough up front. compress2 then
    // replaces packedSize with the real length, and the resize cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string* error) {
    const auto bytes = EncodePng(rgba, width, height);
    // An empty result stands for null pixels, a size of zero or less, or a zlib failure alike.
    if (bytes.empty()) {
        if (error)
            *error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out before the check, so a late write error still shows. A file that
    // could not be opened fails the same check.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    // A buffer too small for the stated size is left as it is. With height 3, rows 0 and 2 swap
    // and row 1 stays.
    if (rgba.size() < stride * static_cast<size_t>(height)) return;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

}  // namespace engine
