#pragma once
// A glTF animation as a clip: one curve per translation, rotation or scale channel, bound by
// the moved node's path below the animator's object; rotations keep their quaternions. Morph
// weights are left out.

#include <cstddef>
#include <memory>

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/mesh/GltfFile.h"
#include "engine/mesh/TinyGltf.h"

namespace engine::gltf_read {

// keys counts the keys read so far in the file, against the file's cap.
// nodes are the file's nodes with their parents checked.
std::shared_ptr<const AnimationClip> ReadGltfClip(const tinygltf::Model& model, const std::vector<GltfNode>& nodes,
                                                  std::size_t index, std::size_t& keys);

}  // namespace engine::gltf_read
