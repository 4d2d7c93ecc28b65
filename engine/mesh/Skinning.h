#pragma once
// Skinning on the CPU: each vertex is moved by up to four joints' matrices, blended by weight.
// The frame's vertices are written in world space into one buffer with every other mesh, which
// suits a software rasteriser better than a draw call per character (see bench/).

#include <span>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace engine {

struct SkinnedVertex {
    Vec3 position;
    Vec3 normal;  // unit length
};

// The primitive's vertices in the pose the palette gives (per joint: world matrix times inverse
// bind matrix). A primitive without weights is moved by joint 0.
void SkinPrimitive(const MeshPrimitive& primitive, std::span<const Mat4> palette,
                   std::vector<SkinnedVertex>& out);

}  // namespace engine
