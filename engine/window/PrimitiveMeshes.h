#pragma once
// The built-in shapes as triangle lists, in the object's own units:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1
//   Capsule   radius 0.5, 2 tall along y
//   Cylinder  radius 0.5, 2 tall along y, capped
//   Plane     10 x 10 on x/z, facing +y
//   Quad      1 x 1 on x/y, facing -z (towards a camera that looks along +z)
// Normals point out of the surface. Every triangle (a, b, c) has cross(b - a, c - a) along its
// outward normal; the engine's axes are left-handed, so on screen the front faces run clockwise.

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
};

// detail 0 is the full shape; 1 has fewer sides and rings, for shapes that show small.
MeshData BuildPrimitiveMesh(PrimitiveMesh shape, int detail = 0);

}  // namespace engine
