#pragma once
// A mesh read from a glTF 2.0 file, in the engine's axes, ready for any renderer: primitives
// (triangle lists with normals, colours, one UV set and, when skinned, up to four joints per
// vertex), their materials and the skin's joints by name.
//
// glTF is right-handed and the engine left-handed; the reader mirrors x (a file's front, +z,
// stays the engine's forward) and turns the triangles' winding round to match.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// An image decoded to 8-bit RGBA, top row first.
struct MeshTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // From the file's sampler: magnified pixels stay sharp; coordinates past 0..1 clamp rather
    // than repeat (mirrored repeat repeats).
    bool nearest = false;
    bool clamp = false;
};

// Only the base colour is kept: metal, roughness, normal and emissive maps are read past.
struct MeshMaterial {
    std::string name;
    Color baseColor = Color::White();
    std::shared_ptr<const MeshTexture> baseColorTexture;  // null: none
    bool blended = false;                                 // alphaMode BLEND
};

struct MeshPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position
    std::vector<Color> colors;  // empty, or one per position
    std::vector<Vec2> uvs;      // empty, or one per position
    // Skinned primitives: indices into the mesh's joints and weights that sum to 1.
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<Vec4> weights;
    std::vector<std::uint32_t> indices;  // three per triangle, each below positions.size()
    int material = -1;                   // into Mesh::materials; -1 draws white
};

struct Mesh {
    std::string path;  // the asset path that named it ("Meshes/Runner.glb#Body")
    std::string name;
    std::vector<MeshPrimitive> primitives;
    std::vector<MeshMaterial> materials;
    // The skin: joint names (bound to scene objects of the same name) and, for each, the matrix
    // from the mesh's space to the joint's space in the bind pose. Empty for a static mesh.
    std::vector<std::string> jointNames;
    std::vector<Mat4> inverseBindMatrices;
    // A sphere around the mesh's own origin holding every vertex in the bind pose.
    float radius = 0;

    bool Skinned() const { return !jointNames.empty(); }
    int TriangleCount() const;
};

}  // namespace engine
