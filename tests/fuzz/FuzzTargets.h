#pragma once
// The readers that take files from outside the program, each driven by one byte string: run by
// libFuzzer (fuzz/) and, over the committed corpus of inputs that once broke them, by the tests.
// Each returns normally for any input; a broken invariant aborts.

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes as prefs.json, then the saved record read from it (and the bytes as the record).
void Store(const std::uint8_t* data, std::size_t size);
// The first byte picks where the rest goes: a scene, a template or a record asset.
void Content(const std::uint8_t* data, std::size_t size);
// The bytes as an input script; one that is accepted must survive writing and reading back.
void InputScript(const std::uint8_t* data, std::size_t size);
// The bytes as a folder of content files (see FileArchive.h), checked as a whole; then its
// first scene is loaded, every template made live in it and a few frames played. Content that
// passes the check must load, and the check reports each fault once, not once per way to it.
void ContentFolder(const std::uint8_t* data, std::size_t size);
// The bytes as a WAV file, read by path and by stream: both must agree, and the clip's samples
// must be whole frames inside the file.
void Wav(const std::uint8_t* data, std::size_t size);
// The bytes as a .glb or .gltf file; every mesh it yields is skinned in its bind pose.
void Gltf(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
