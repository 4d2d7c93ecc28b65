#pragma once
// One glTF 2.0 file (.gltf text with its buffers and images, or binary .glb), read into the
// engine's own types: its meshes, the node tree they hang in and its animations as clips.
//
// A hostile file gives an error naming what is wrong, never a crash: everything an index or an
// offset names is checked against what the file holds, and sizes are capped (see the limits).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/mesh/Mesh.h"

namespace engine {

struct GltfNode {
    std::string name;
    int parent = -1;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int mesh = -1;  // into GltfFile::meshes
};

struct GltfLimits {
    static constexpr std::size_t kMaxVertices = 1u << 20;  // per file, over every primitive
    static constexpr std::size_t kMaxIndices = 3u << 20;
    static constexpr std::size_t kMaxNodes = 1u << 14;
    static constexpr int kMaxNodeDepth = 64;
    static constexpr std::size_t kMaxJoints = 256;
    static constexpr int kMaxImageSide = 4096;
    static constexpr std::size_t kMaxKeys = 1u << 20;  // per file, over every animation channel
};

struct GltfFile {
    std::vector<GltfNode> nodes;
    // One per node that holds a mesh (with that node's skin), then one per mesh no node holds.
    std::vector<std::shared_ptr<const Mesh>> meshes;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // A mesh by its name, else by the name of the node that holds it; null when none has it.
    std::shared_ptr<const Mesh> FindMesh(std::string_view name) const;
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
};

// Reads a buffer or image the file names by a relative uri; nullopt with an error when it may
// not or cannot. Without one, only data inside the file itself can be used.
using GltfExternalReader =
    std::function<std::optional<std::string>(const std::string& uri, std::string* error)>;

// Reads the bytes of a .glb (recognised by its magic) or of a .gltf. label names the file in
// errors; asset paths of the meshes found start with it.
std::shared_ptr<GltfFile> ReadGltf(std::string_view bytes, const std::string& label,
                                   const GltfExternalReader& external, std::string* error);

}  // namespace engine
