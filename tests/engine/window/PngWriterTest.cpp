/*
 * Encodes tiny pictures and takes the resulting PNG apart again, without relying on the writer's
 * own code to read it. Chunks splits the bytes and checks each checksum with zlib, and the
 * encoding test then inflates the image data and compares it with the source pixels. The remaining
 * tests cover refused input, writing to a file and the in-place row flip.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/window/PngWriter.h"

namespace engine {
namespace {

// Reads a big-endian number, as PNG stores them: bytes 0, 0, 0, 3 give 3. The cast comes before
// the shift because a byte of 128 or more shifted by 24 would overflow a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Keeps the type and the payload; the length and checksum are used up while splitting.
struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into chunks, checking every checksum on the way.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> out;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // EXPECT and not ASSERT, since gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    // A chunk takes 12 bytes beside its data: four each for length, type and checksum. An IEND
    // chunk is just those 12.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const std::uint32_t length = U32(&png[pos]);
        Chunk c;
        c.type.assign(png.begin() + pos + 4, png.begin() + pos + 8);
        c.data.assign(png.begin() + pos + 8, png.begin() + pos + 8 + length);
        // The checksum covers the type and the data but not the length field, hence the start at
        // pos + 4 and the four extra bytes.
        const uLong crc = crc32(0, &png[pos + 4], length + 4);
        EXPECT_EQ(U32(&png[pos + 8 + length]), crc) << c.type;
        out.push_back(std::move(c));
        pos += 12 + length;
    }
    return out;
}

TEST(PngWriter, EncodesRowsTopFirstWithValidChunks) {
    // 3 x 2: distinct pixels, so a swapped row or channel shows.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 6; ++i)
        rgba.insert(rgba.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i), 7, std::uint8_t(i)});
    const auto png = EncodePng(rgba.data(), 3, 2);
    const auto chunks = Chunks(png);
    // The picture has to sit in a single IDAT chunk, because the code below inflates chunk 1 on
    // its own.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    const auto& h = chunks[0].data;
    ASSERT_EQ(h.size(), 13u);
    EXPECT_EQ(U32(&h[0]), 3u);
    EXPECT_EQ(U32(&h[4]), 2u);
    EXPECT_EQ(h[8], 8);  // bits per channel
    EXPECT_EQ(h[9], 6);  // RGBA

    // Each row is one filter byte and 3 * 4 colour bytes, so two rows make 26 bytes.
    std::vector<std::uint8_t> raw(2 * (3 * 4 + 1));
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 2; ++y) {
        // Filter 0 stores a row unchanged, which is why the next line can compare it directly. Row
        // 1 is bytes 14 to 25 here and 12 to 23 in the source.
        EXPECT_EQ(raw[y * 13], 0) << "filter byte of row " << y;
        EXPECT_TRUE(std::equal(raw.begin() + y * 13 + 1, raw.begin() + (y + 1) * 13, rgba.begin() + y * 12));
    }
}

TEST(PngWriter, RefusesEmptyPicturesAndUnwritablePaths) {
    const std::uint8_t px[4] = {1, 2, 3, 4};
    // A zero width and missing pixels both give an empty result, which is how the encoder signals
    // failure.
    EXPECT_TRUE(EncodePng(px, 0, 1).empty());
    EXPECT_TRUE(EncodePng(nullptr, 1, 1).empty());
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", px, 1, 1, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);

    const auto path = std::filesystem::temp_directory_path() / "zuvo-png-test.png";
    ASSERT_TRUE(WritePng(path.string(), px, 1, 1, &error)) << error;
    // Binary mode matters because the PNG signature itself contains line-end characters that text
    // mode may translate.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, EncodePng(px, 1, 1));
    std::filesystem::remove(path);
}

TEST(PngWriter, FlipRowsTurnsBottomFirstIntoTopFirst) {
    // Three rows of one pixel: odd counts keep the middle row in place.
    std::vector<std::uint8_t> px = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    // Works in place on rows of width * 4 bytes: rows 0 and 2 change places.
    FlipRows(px, 1, 3);
    EXPECT_EQ(px, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
