#pragma once
// Meshes and clips in content, named by asset path under assets/: the file, then '#' and the
// name of a mesh (or of the node that holds it) or of an animation:
//
//   {"type": "SkinnedMeshRenderer", "mesh": "Meshes/Runner.glb#Body"}
//   {"name": "Run", "clip": "Meshes/Runner.glb#Run"}          (an animator state)
//
// Files are read once per content folder, through the same checks as every content file
// (inside the folder, regular files, size cap); a .gltf's buffers and images must sit beside
// it or below. --check-content reads every .glb and .gltf under assets/.

#include <memory>
#include <string>
#include <string_view>

#include "engine/mesh/GltfFile.h"

namespace engine {

class Assets;

// The whole file at an asset path ("Meshes/Runner.glb").
std::shared_ptr<const GltfFile> LoadGltfFile(Assets& assets, std::string_view path, std::string* error);
// "file#name": a mesh, or a clip.
std::shared_ptr<const Mesh> LoadMesh(Assets& assets, std::string_view path, std::string* error);
std::shared_ptr<const AnimationClip> LoadFileClip(Assets& assets, std::string_view path, std::string* error);

}  // namespace engine
